// The about dialog `setform`: a small black window with the title, the word for
// screen saver, the version, the legal notice and an OK button. Any way of
// leaving it ends the program.
#pragma once

#include "hosts/x11/x11_platform.h"

namespace noctiva {

[[noreturn]] void RunSetform(X11Platform& platform);

}  // namespace noctiva
