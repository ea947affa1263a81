// The saver on a Wayland compositor, when WAYLAND_DISPLAY names one that
// answers: one instance per compositor, then the show or the about dialog.
#pragma once

#include <optional>
#include <string>

#include "startup/command_line.h"

namespace noctiva {

// Runs `mode` on the compositor WAYLAND_DISPLAY names. Returns nothing when no
// compositor answers there (`why` says why, empty when none is named), so that
// the caller tries X11; otherwise the exit status (0: another instance runs on
// this compositor), unless a window opened and the program ends from it.
std::optional<int> RunWaylandSaver(SaverMode mode, std::string& why);

}  // namespace noctiva
