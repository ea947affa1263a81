// The about dialog `setform` on Windows: a captioned window with the four
// labels and the OK button at their designed places. Any way of leaving it
// ends the program.
#pragma once

#include "hosts/win32/win32_platform.h"

namespace noctiva {

[[noreturn]] void RunSetform(Win32Platform& platform);

}  // namespace noctiva
