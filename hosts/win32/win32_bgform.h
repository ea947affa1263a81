// The background window on Windows: a topmost popup over the whole screen whose
// surface is a DIB section that the raster layer draws on.
#pragma once

#include "hosts/win32/win32_platform.h"

namespace noctiva {

// Opens `bgform` and runs the show until an exit handler ends the program.
[[noreturn]] void RunBackgroundWindow(Win32Platform& platform);

}  // namespace noctiva
