/*
 * Builds the name of the instance lock for the compositor this process talks to: a per-user
 * prefix, then the socket's device and inode when its path exists as a socket, else the peer
 * address of the connected socket, else the computed path.
 */
#include "hosts/wayland/wayland_instance.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>

namespace noctiva {

std::string WaylandSocketPath(const char* display, const char* runtimeDir) {
  // An unset or empty WAYLAND_DISPLAY means wayland-0, the name libwayland takes by default.
  const std::string name = display != nullptr && *display != '\0' ? display : "wayland-0";
  if (name.front() == '/') return name;
  // Example: "wayland-1" with "/run/user/1000" gives "/run/user/1000/wayland-1"; an unset runtime
  // folder leaves "/wayland-1".
  return std::string(runtimeDir != nullptr ? runtimeDir : "") + "/" + name;
}

std::string WaylandSessionName(const WaylandConnection& connection) {
  std::string name = "noctiva2-saver/" + std::to_string(getuid()) + "/wayland/";
  const std::string path =
      WaylandSocketPath(std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR"));
  struct stat file {};
  if (stat(path.c_str(), &file) == 0 && S_ISSOCK(file.st_mode)) {
    return name + std::to_string(file.st_dev) + ":" + std::to_string(file.st_ino);
  }
  sockaddr_un peer{};
  socklen_t size = sizeof peer;
  if (getpeername(wl_display_get_fd(connection.display), reinterpret_cast<sockaddr*>(&peer),
                  &size) == 0 &&
      size > sizeof peer.sun_family) {
    // The bytes after the family field are the address the kernel reported for the peer; an
    // unnamed peer has none and falls through.
    return name + std::string(peer.sun_path, size - sizeof peer.sun_family);
  }
  return name + path;
}

}  // namespace noctiva
