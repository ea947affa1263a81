// The Linux program, above its two hosts: noctiva2 /s starts the show,
// noctiva2 /c shows the about dialog; any other command line ends at once. A
// Wayland compositor that WAYLAND_DISPLAY names and that answers takes them;
// otherwise the X server, as on every desktop before Wayland.
#include <optional>
#include <string>

#include "hosts/wayland/wayland_main.h"
#include "hosts/x11/saver_main.h"
#include "startup/command_line.h"

int main(int argc, char** argv) {
  const std::string arguments = noctiva::JoinArguments(argc, argv);
  std::string noWayland;
  if (const noctiva::SaverMode mode = noctiva::ModeFor(arguments);
      mode != noctiva::SaverMode::none) {
    if (const std::optional<int> status = noctiva::RunWaylandSaver(mode, noWayland)) return *status;
  }
  return noctiva::SaverMain(arguments, noWayland);
}
