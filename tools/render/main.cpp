// noctiva2-render [--ticks N] [--screen WxH] [--trace] [--png DIR]
//
// Runs the real background window and scenes on a headless screen for N timer
// ticks, printing the show's events (--trace) and writing the stage of every tick
// as a PNG frame (--png).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "display/bgform.h"
#include "platform/headless_platform.h"
#include "tools/render/png_writer.h"
#include "tools/render/render_options.h"
#include "tools/render/trace_printer.h"

namespace {

using namespace noctiva;

// The folder for frames must be a writable directory; one missing is made, as
// long as its parent exists.
std::string PrepareFrameDir(const std::string& dir) {
  struct stat info {};
  if (stat(dir.c_str(), &info) != 0) {
    if (mkdir(dir.c_str(), 0777) != 0) return "cannot create folder '" + dir + "'";
  } else if (!S_ISDIR(info.st_mode)) {
    return "'" + dir + "' is not a folder";
  }
  if (access(dir.c_str(), W_OK | X_OK) != 0) return "folder '" + dir + "' is not writable";
  return {};
}

// Writes each tick's stage as a numbered frame, just before it is presented.
class FrameWriter : public TracePrinter {
 public:
  FrameWriter(const Bgform& form, bool trace, std::string dir)
      : TracePrinter(trace), form_(form), dir_(std::move(dir)) {}

  void OnPresent(int x, int y) override {
    TracePrinter::OnPresent(x, y);
    if (!dir_.empty() && error.empty()) {
      char name[32];
      std::snprintf(name, sizeof name, "/frame-%06lld.png", ++frames_);
      error = WritePng(dir_ + name, DCPixels(form_.hdcStage));
    }
  }

  std::string error;

 private:
  const Bgform& form_;
  std::string dir_;
  long long frames_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  RenderOptions options;
  if (std::string error = ParseRenderOptions({argv + 1, argv + argc}, options); !error.empty()) {
    std::fprintf(stderr, "noctiva2-render: %s\n", error.c_str());
    return 2;
  }
  if (!options.pngDir.empty()) {
    if (std::string error = PrepareFrameDir(options.pngDir); !error.empty()) {
      std::fprintf(stderr, "noctiva2-render: %s\n", error.c_str());
      return 2;
    }
  }

  HeadlessPlatform platform(options.screenWidth, options.screenHeight);
  Bgform form(platform);
  FrameWriter writer(form, options.trace, options.pngDir);
  form.observer = &writer;
  form.Load();
  for (long long n = 0; n < options.ticks; ++n) {
    form.Timer1Timer();
    // Print as we go, so that a long run does not hold its whole trace in memory.
    std::fwrite(writer.Text().data(), 1, writer.Text().size(), stdout);
    writer.Clear();
    if (!writer.error.empty()) {
      std::fprintf(stderr, "noctiva2-render: %s\n", writer.error.c_str());
      return 1;
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
