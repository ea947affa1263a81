#include "hosts/linux/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace noctiva {
namespace {

enum class Mark { taken, heldByThisUser, unavailable };

// A file name stays well under the usual limit of 255 bytes.
constexpr std::size_t kLongestFileName = 200;

// The runtime folder when only this user can enter it (as the XDG rules ask:
// owned by the user, no access for anyone else); -1 otherwise.
int OpenOwnFolder(const std::string& path) {
  if (path.empty() || path.front() != '/') return -1;
  const int dir = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return -1;
  struct stat info {};
  if (fstat(dir, &info) != 0 || info.st_uid != getuid() || (info.st_mode & 077) != 0) {
    close(dir);
    return -1;
  }
  return dir;
}

Mark LockFile(const std::string& runtimeDir, const std::string& fileName, int& fd) {
  const int dir = OpenOwnFolder(runtimeDir);
  if (dir < 0) return Mark::unavailable;
  fd = openat(dir, fileName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  close(dir);
  if (fd < 0) return Mark::unavailable;
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) return Mark::taken;
  const bool held = errno == EWOULDBLOCK;
  close(fd);
  fd = -1;
  return held ? Mark::heldByThisUser : Mark::unavailable;
}

// True when a process of this user listens on the abstract address.
bool ListenerIsThisUser(const sockaddr_un& address, socklen_t size) {
  const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (probe < 0) return false;
  bool mine = false;
  if (connect(probe, reinterpret_cast<const sockaddr*>(&address), size) == 0) {
    ucred peer{};
    socklen_t length = sizeof peer;
    mine = getsockopt(probe, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == getuid();
  }
  close(probe);
  return mine;
}

Mark BindName(const std::string& name, int& fd) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // A leading NUL byte puts the name in the abstract namespace: nothing on disk.
  const std::size_t length = std::min(name.size(), sizeof address.sun_path - 1);
  std::memcpy(address.sun_path + 1, name.data(), length);
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
  fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return Mark::unavailable;
  // The holder listens, so that a later saver can ask the kernel who it is;
  // nobody is ever accepted.
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0 &&
      listen(fd, SOMAXCONN) == 0) {
    return Mark::taken;
  }
  close(fd);
  fd = -1;
  return ListenerIsThisUser(address, size) ? Mark::heldByThisUser : Mark::unavailable;
}

}  // namespace

InstanceLock::InstanceLock(std::string name, const char* runtimeDir)
    : name_(std::move(name)), runtimeDir_(runtimeDir != nullptr ? runtimeDir : "") {}

InstanceLock::~InstanceLock() {
  if (file_ >= 0) close(file_);
  if (socket_ >= 0) close(socket_);
}

const char* InstanceLock::RuntimeDirFromEnvironment() { return std::getenv("XDG_RUNTIME_DIR"); }

std::string InstanceLock::FileName(const std::string& name) {
  std::string file;
  for (const char c : name) {
    if (c == '/') {
      file += "%2F";
    } else if (c == '%') {
      file += "%25";
    } else {
      file += c;
    }
  }
  file.resize(std::min(file.size(), kLongestFileName));
  return file + ".lock";
}

bool InstanceLock::Acquire() {
  if (held_) return true;
  // Either mark held by another saver of this user is enough to refuse; a mark
  // that cannot be had here (no runtime folder, no sockets, a name another user
  // binds) does not stop the show.
  if (LockFile(runtimeDir_, FileName(name_), file_) == Mark::heldByThisUser) return false;
  if (BindName(name_, socket_) == Mark::heldByThisUser) {
    if (file_ >= 0) close(file_);
    file_ = -1;
    return false;
  }
  held_ = true;
  return true;
}

}  // namespace noctiva
