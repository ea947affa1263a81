// The about dialog on a Wayland compositor: a toplevel window titled with the
// dialog's caption, painted by the dialog module as on X11, framed by the
// compositor where it offers server-side decorations and by its own title
// strip with a close box otherwise. Enter, Space, OK and closing it end it.
#pragma once

#include "hosts/wayland/wayland_platform.h"

namespace noctiva {

[[noreturn]] void RunWaylandSetform(WaylandPlatform& platform);

}  // namespace noctiva
