// The running-instance name of the saver on a Wayland compositor: one saver
// per compositor socket, however WAYLAND_DISPLAY spells its path.
#pragma once

#include <string>

#include "hosts/wayland/wayland_connection.h"

namespace noctiva {

// The socket's path as WAYLAND_DISPLAY and XDG_RUNTIME_DIR give it: an
// absolute name stands for itself, any other lies in the runtime folder.
std::string WaylandSocketPath(const char* display, const char* runtimeDir);

// Names the socket by the file it is (device and inode), so that two spellings
// of one path, or a link to it, give one name; the compositor's own address
// for a socket that has no path here.
std::string WaylandSessionName(const WaylandConnection& connection);

}  // namespace noctiva
