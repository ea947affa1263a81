// noctiva2-hack: the show as a display mode for screen-saver daemons, drawn
// into the window they hand over (--root, --window-id) or a window of its own.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hosts/x11/hack_options.h"
#include "hosts/x11/x11_display.h"
#include "hosts/x11/x11_hack.h"
#include "hosts/x11/x11_platform.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "noctiva2-hack: %s\n", message.c_str());
  return 1;
}

// Writes text to standard output; a write that fails is an error, not a success.
int Print(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
    return Fail("cannot write to standard output");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace noctiva;
  HackOptions options;
  if (const std::string error = ParseHackOptions({argv + 1, argv + argc}, options);
      !error.empty()) {
    return Fail(error);
  }
  if (options.help) return Print(HackUsage());
  if (options.version) return Print("noctiva2-hack " NOCTIVA_VERSION "\n");

  static X11Display display;
  display.program = "noctiva2-hack";
  if (const std::string error = ConnectX11(display); !error.empty()) {
    return Fail("cannot open the display: " + error);
  }
  xcb_window_t window = 0;
  if (options.target == HackOptions::Target::windowId) {
    window = options.windowId;
  } else if (options.target == HackOptions::Target::root) {
    window = display.screen->root;
    if (const char* handed = std::getenv("XSCREENSAVER_WINDOW"); handed != nullptr && *handed) {
      const std::optional<std::uint32_t> id = ParseWindowId(handed);
      if (!id) return Fail("XSCREENSAVER_WINDOW is not a window id");
      window = *id;
    }
  }
  static X11Platform platform(display, nullptr);
  return Fail(RunHack(platform, window, options.scale));
}
