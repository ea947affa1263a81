// Knowing that another process of the saver runs, without any file: each process
// binds a name in the abstract namespace of Unix sockets for as long as it
// lives. Only one socket can hold a name, and the kernel frees it the moment its
// process ends, however it ends, so a crashed saver never blocks the next one.
#pragma once

#include <string>

namespace noctiva {

class InstanceLock {
 public:
  explicit InstanceLock(std::string name) : name_(std::move(name)) {}
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when this process holds the name: it held it already, or takes it now.
  // False when another process holds it.
  bool Acquire();

  // The name for this user's saver on this X server: one saver per server
  // however DISPLAY spells it, and savers of other servers are not in the way.
  // Reads the environment only; it does not connect to the display.
  static std::string SessionName();

  // The X server a display name reaches, as one spelling: the host part (empty
  // for the local server, which "unix" names too) and the display number as a
  // number, without the screen: ":91", "unix:91", ":091" and ":91.0" give ":91".
  static std::string ServerName(const char* display);

 private:
  std::string name_;
  int socket_ = -1;
};

}  // namespace noctiva
