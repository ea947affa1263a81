// The entry point: refuses to run beside another instance, reads the command
// line and opens the background window (the show) or the about dialog.
#pragma once

#include <string_view>

namespace noctiva {

// Returns the program's exit status when no window was opened; once a window is
// open, the program ends from that window's handlers. `noWayland` says why no
// Wayland compositor took the saver, if one was named, for the one line that
// reports that neither display can be reached.
int SaverMain(std::string_view arguments, std::string_view noWayland = {});

}  // namespace noctiva
