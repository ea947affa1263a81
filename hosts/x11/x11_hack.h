// The show as a display mode inside a window a screen-saver daemon hands over
// (or one of its own): the stage placed by the show's rule on the window's
// size, enlarged or reduced to suit it, following resizes and exposes. Input
// is left to the daemon; the show ends quietly when the window goes away.
#pragma once

#include <xcb/xcb.h>

#include <string>

#include "hosts/x11/x11_platform.h"

namespace noctiva {

// Plays the show in `window`, or in a window of its own when `window` is 0,
// with the stage enlarged `scale` times (0: as the window's size allows).
// Returns why it cannot start; once the show runs, it does not return.
std::string RunHack(X11Platform& platform, xcb_window_t window, int scale);

}  // namespace noctiva
