// The monitors of an X screen, through RandR.
#pragma once

#include "hosts/x11/x11_display.h"

namespace noctiva {

struct MonitorRect {
  int x = 0, y = 0, width = 0, height = 0;
};

// The primary monitor (the first when none is primary); the whole screen when
// the server does not tell.
MonitorRect PrimaryMonitor(const X11Display& display);

}  // namespace noctiva
