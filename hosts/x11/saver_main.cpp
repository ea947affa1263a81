#include "hosts/x11/saver_main.h"

#include <cstdio>
#include <cstdlib>

#include "hosts/linux/instance_lock.h"
#include "hosts/x11/setform.h"
#include "hosts/x11/x11_bgform.h"
#include "hosts/x11/x11_display.h"
#include "hosts/x11/x11_instance_name.h"
#include "hosts/x11/x11_platform.h"
#include "startup/command_line.h"

namespace noctiva {

int SaverMain(std::string_view arguments, std::string_view noWayland) {
  // Held for the process's whole life; the kernel lets go of it when the process ends.
  static InstanceLock lock(X11InstanceName());
  if (!lock.Acquire()) return 0;
  const SaverMode mode = ModeFor(arguments);
  if (mode == SaverMode::none) return 0;

  static X11Display display;
  display.program = "noctiva2";
  if (const std::string error = ConnectX11(display); !error.empty()) {
    if (!noWayland.empty()) {
      std::fprintf(stderr, "noctiva2: %.*s, and cannot open the X display: %s\n",
                   static_cast<int>(noWayland.size()), noWayland.data(), error.c_str());
    } else {
      std::fprintf(stderr, "noctiva2: cannot open the display: %s\n", error.c_str());
    }
    return 1;
  }
  // The show and the dialog alike draw in the screen's own colours.
  if (const std::string error = ScreenColoursProblem(display); !error.empty()) {
    std::fprintf(stderr, "noctiva2: cannot draw on the display: %s\n", error.c_str());
    return 1;
  }
  static X11Platform platform(display, &lock);
  platform.logTicks = std::getenv("NOCTIVA_TICK_LOG") != nullptr;
  if (mode == SaverMode::saver) {
    RunBackgroundWindow(platform);
  } else {
    RunSetform(platform);
  }
}

}  // namespace noctiva
