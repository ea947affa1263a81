// The about dialog `setform`: a small black window with the title, the word for
// screen saver, the version, the legal notice and an OK button. Any way of
// leaving it ends the program.
#pragma once

#include "platform/sdl_platform.h"

namespace noctiva {

[[noreturn]] void RunSetform(SdlPlatform& platform);

}  // namespace noctiva
