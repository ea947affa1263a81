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

 private:
  std::string name_;
  int socket_ = -1;
};

}  // namespace noctiva
