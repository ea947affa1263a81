// The background window on an X server: a frameless black window over every
// monitor, with the stage placed on the primary one. It runs the show's
// Bgform: its load handling, Timer1 and its input handlers.
#pragma once

#include "hosts/x11/x11_platform.h"

namespace noctiva {

// Opens bgform and plays the show until an exit handler ends the program.
[[noreturn]] void RunBackgroundWindow(X11Platform& platform);

}  // namespace noctiva
