#include "startup/saver_main.h"

#include <cstdio>
#include <cstdlib>

#include "dialog/setform.h"
#include "hosts/wayland/wayland_main.h"
#include "platform/x11/x11_bgform.h"
#include "platform/x11/x11_display.h"
#include "platform/x11/x11_platform.h"
#include "startup/command_line.h"
#include "startup/instance_lock.h"

namespace noctiva {

int SaverMain(std::string_view arguments) {
  // A Wayland compositor named by the session and answering comes first.
  std::string noWayland;
  if (const SaverMode mode = ModeFor(arguments); mode != SaverMode::none) {
    if (const std::optional<int> status = RunWaylandSaver(mode, noWayland)) return *status;
  }
  // Held for the process's whole life; the kernel lets go of it when the process ends.
  static InstanceLock lock(InstanceLock::SessionName());
  if (!lock.Acquire()) return 0;
  const SaverMode mode = ModeFor(arguments);
  if (mode == SaverMode::none) return 0;

  static X11Display display;
  display.program = "noctiva2";
  if (const std::string error = ConnectX11(display); !error.empty()) {
    if (!noWayland.empty()) {
      std::fprintf(stderr, "noctiva2: %s, and cannot open the X display: %s\n", noWayland.c_str(),
                   error.c_str());
    } else {
      std::fprintf(stderr, "noctiva2: cannot open the display: %s\n", error.c_str());
    }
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
