// Knowing that another saver of this user runs on the same display, in a way no
// other user can fake or block. Two marks, each let go of by the kernel the
// moment its process ends, however it ends, so a crashed saver never blocks the
// next one:
// - a lock (flock) on a file in the user's runtime folder, which only the user
//   can enter, when XDG_RUNTIME_DIR names such a folder;
// - a name in the abstract namespace of Unix sockets, which needs no folder.
//   Any user can bind any name there, so a holder counts only when the kernel
//   says (SO_PEERCRED) that it runs as this user.
// Both are taken, so that savers started with and without a runtime folder
// still see each other.
#pragma once

#include <string>

namespace noctiva {

class InstanceLock {
 public:
  // `name` names the user and the display; `runtimeDir` is the user's runtime
  // folder, or null.
  explicit InstanceLock(std::string name, const char* runtimeDir = RuntimeDirFromEnvironment());
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when this process holds the lock: it held it already, or takes it now.
  // False when another process of this user holds it.
  bool Acquire();

  // The lock file's name in the runtime folder: the name with '/' and '%'
  // written as %2F and %25, so that distinct names stay distinct.
  static std::string FileName(const std::string& name);

  static const char* RuntimeDirFromEnvironment();

 private:
  std::string name_;
  std::string runtimeDir_;
  bool held_ = false;
  int file_ = -1;
  int socket_ = -1;
};

}  // namespace noctiva
