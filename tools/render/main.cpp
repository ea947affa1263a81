// noctiva2-render [--ticks N] [--screen WxH] [--trace] [--png DIR]
//                 [--gif FILE [--scale F] [--every N]] [--help] [--version]
//
// Runs the real background window and scenes on a headless screen for N timer
// ticks, printing the show's events (--trace), writing the stage of every tick
// as a PNG frame (--png) and as frames of an animated GIF (--gif).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "display/bgform.h"
#include "hosts/headless/headless_platform.h"
#include "tools/common/output_file.h"
#include "tools/common/png_file.h"
#include "tools/render/gif_writer.h"
#include "tools/render/grey_frame.h"
#include "tools/render/render_options.h"
#include "tools/render/trace_printer.h"

namespace {

using namespace noctiva;

// The GIF's frames are held one tick of the show (150 ms) for each tick they stand for.
constexpr int kTickDelay = 15;  // hundredths of a second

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

// A standard descriptor that was closed is held on /dev/null, so that no file
// the tool opens takes its number and receives text meant for the terminal.
// Returns false when standard output was closed.
bool HoldClosedStandardDescriptors() {
  bool outputOpen = true;
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == 1) outputOpen = false;
    const int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      dup2(null, fd);
      close(null);
    }
  }
  return outputOpen;
}

// A run ended by a signal (Ctrl-C, the terminal gone, a closed pipe) takes its
// unfinished files with it, then ends as that signal would have ended it. A
// signal ignored when the tool started stays ignored.
void RemoveUnfinishedFilesOnSignals() {
  for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
    struct sigaction current {};
    if (sigaction(number, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = [](int signal) {
      RemoveUnfinishedOutputFiles();
      raise(signal);  // the default action again, thanks to SA_RESETHAND
    };
    action.sa_flags = SA_RESETHAND;
    sigaction(number, &action, nullptr);
  }
}

// Writes each tick's stage as a numbered frame and as a frame of the animation,
// just before it is presented.
class FrameWriter : public TracePrinter {
 public:
  FrameWriter(const Bgform& form, const RenderOptions& options, GifWriter* gif)
      : TracePrinter(options.trace), form_(form), options_(options), gif_(gif) {}

  void OnPresent(int x, int y) override {
    TracePrinter::OnPresent(x, y);
    ++frames_;
    const bool png = !options_.pngDir.empty() && error.empty();
    const bool gif = gif_ != nullptr && error.empty() && (frames_ - 1) % options_.gifEvery == 0;
    if (!png && !gif) return;
    const PixelView stage = WideCopy(DCPixels(form_.hdcStage), stage_);
    if (png) {
      char name[32];
      std::snprintf(name, sizeof name, "/frame-%06lld.png", frames_);
      error = WritePngFile(options_.pngDir + name, stage.pixels, stage.width, stage.height,
                           stage.pitch);
    }
    if (gif && error.empty()) {
      error = gif_->Add(ScaleToGrey(stage, ScaledLength(stage.width, options_.gifScale),
                                    ScaledLength(stage.height, options_.gifScale)));
    }
  }

  std::string error;

 private:
  const Bgform& form_;
  const RenderOptions& options_;
  GifWriter* gif_;
  long long frames_ = 0;
  std::vector<std::uint32_t> stage_;  // the stage in 32-bit pixels, for the files
};

int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "noctiva2-render: %s\n", message.c_str());
  return status;
}

std::string OutputFailure(int error) {
  return std::string("cannot write to standard output: ") + std::strerror(error);
}

}  // namespace

int main(int argc, char** argv) {
  const bool outputOpen = HoldClosedStandardDescriptors();
  RemoveUnfinishedFilesOnSignals();
  RenderOptions options;
  if (std::string error = ParseRenderOptions({argv + 1, argv + argc}, options); !error.empty()) {
    return Fail(error, 2);
  }
  if (options.help || options.version) {
    if (options.help) {
      std::fputs(RenderUsage(), stdout);
    } else {
      std::printf("noctiva2-render %s\n", NOCTIVA_VERSION);
    }
    if (!outputOpen) return Fail(OutputFailure(EBADF), 1);
    if (std::fflush(stdout) != 0) return Fail(OutputFailure(errno), 1);
    return 0;
  }
  if (options.trace && !outputOpen) return Fail(OutputFailure(EBADF), 1);
  // The animation's temporary file first: it goes again if the frame folder fails.
  GifWriter gif;
  if (!options.gifPath.empty()) {
    std::string error = gif.Open(options.gifPath, ScaledLength(kStageWidth, options.gifScale),
                                 ScaledLength(kStageHeight, options.gifScale),
                                 kTickDelay * static_cast<int>(options.gifEvery));
    if (!error.empty()) return Fail(error, 2);
  }
  if (!options.pngDir.empty()) {
    if (std::string error = PrepareFrameDir(options.pngDir); !error.empty()) return Fail(error, 2);
  }

  HeadlessPlatform platform(options.screenWidth, options.screenHeight);
  Bgform form(platform);
  FrameWriter writer(form, options, options.gifPath.empty() ? nullptr : &gif);
  form.observer = &writer;
  form.Load();
  for (long long n = 0; n < options.ticks; ++n) {
    form.Timer1Timer();
    // Print as we go, so that a long run does not hold its whole trace in memory.
    const std::string& text = writer.Text();
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
      return Fail(OutputFailure(errno), 1);
    }
    writer.Clear();
    if (!writer.error.empty()) return Fail(writer.error, 1);
  }
  if (std::fflush(stdout) != 0) return Fail(OutputFailure(errno), 1);
  if (!options.gifPath.empty()) {
    if (std::string error = gif.Finish(); !error.empty()) return Fail(error, 1);
  }
  return 0;
}
