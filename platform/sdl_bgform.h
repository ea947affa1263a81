// The background window on the desktop: a borderless black window over the
// whole screen, whose surface is the display that CreateDC("DISPLAY") draws on.
// It runs the core's Bgform: its load handling, Timer1 and its input handlers.
#pragma once

#include "platform/sdl_platform.h"

namespace noctiva {

// Opens bgform and plays the show until an exit handler ends the program.
[[noreturn]] void RunBackgroundWindow(SdlPlatform& platform);

}  // namespace noctiva
