#include "hosts/wayland/wayland_setform.h"

namespace noctiva {

void RunWaylandSetform(WaylandPlatform& platform) { platform.EndProgram(); }

}  // namespace noctiva
