#include "startup/instance_lock.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace noctiva {

InstanceLock::~InstanceLock() {
  if (socket_ >= 0) close(socket_);
}

bool InstanceLock::Acquire() {
  if (socket_ >= 0) return true;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A leading NUL byte puts the name in the abstract namespace: nothing on disk.
  const std::size_t length = std::min(name_.size(), sizeof address.sun_path - 1);
  std::memcpy(address.sun_path + 1, name_.data(), length);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Without sockets there is no way to tell; run rather than refuse.
  if (fd < 0) return true;
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), size) != 0) {
    close(fd);
    return false;
  }
  socket_ = fd;
  return true;
}

std::string InstanceLock::SessionName() {
  std::string display;
  if (const char* x = std::getenv("DISPLAY"); x != nullptr && *x != '\0') {
    display = x;
    // ":0" and ":0.0" are the same display; the screen number does not matter.
    const std::size_t colon = display.rfind(':');
    const std::size_t dot = display.rfind('.');
    if (colon != std::string::npos && dot != std::string::npos && dot > colon) display.resize(dot);
  } else if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland != nullptr) {
    display = std::string("wayland/") + wayland;
  }
  return "noctiva2-saver/" + std::to_string(getuid()) + "/" + display;
}

}  // namespace noctiva
