// The background window on a Wayland compositor: every output covered in
// black (an overlay layer surface where the compositor offers layer-shell, a
// full-screen toplevel otherwise), the stage on the first output announced,
// and the show's Bgform run on them: its load handling, Timer1 and its input
// handlers.
#pragma once

#include "hosts/wayland/wayland_platform.h"

namespace noctiva {

// Opens bgform on every output and plays the show until an exit handler ends
// the program; a compositor without what the show needs ends it with one line
// and status 1.
[[noreturn]] void RunWaylandBackgroundWindow(WaylandPlatform& platform);

}  // namespace noctiva
