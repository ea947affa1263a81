/*
 * Decides whether to run on Wayland, takes the lock for this compositor, and hands the platform to
 * the show or to the dialog, neither of which returns.
 */
#include "hosts/wayland/wayland_main.h"

#include <cstdlib>

#include "hosts/wayland/wayland_bgform.h"
#include "hosts/wayland/wayland_instance.h"
#include "hosts/wayland/wayland_platform.h"
#include "hosts/wayland/wayland_setform.h"

namespace noctiva {

std::optional<int> RunWaylandSaver(SaverMode mode, std::string& why) {
  why.clear();
  if (!WaylandNamed()) return std::nullopt;
  // Static, as are the lock and platform, so that all three live on while the window loops run.
  static WaylandConnection connection;
  if (const std::string error = ConnectWayland(connection); !error.empty()) {
    why = "no Wayland compositor answers at " + connection.name + " (" + error + ")";
    return std::nullopt;
  }
  // Held for the process's whole life; the kernel lets go of it when the process ends.
  static InstanceLock lock(WaylandSessionName(connection));
  // Another instance already holds this compositor's lock, so the program ends with status 0.
  if (!lock.Acquire()) return 0;
  static WaylandPlatform platform(connection, &lock);
  platform.logTicks = std::getenv("NOCTIVA_TICK_LOG") != nullptr;
  if (mode == SaverMode::saver) RunWaylandBackgroundWindow(platform);
  // Reached only in modes other than saver, since the background window never returns.
  RunWaylandSetform(platform);
}

}  // namespace noctiva
