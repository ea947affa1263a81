#include "tools/render/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace noctiva {
namespace {

// The files being written, as a signal handler can read them: plain characters,
// published by a flag set after them.
struct UnfinishedFile {
  volatile std::sig_atomic_t used = 0;
  char path[4096];
};
UnfinishedFile unfinished[4];

// A temporary name in the target's own folder, so that the rename stays on one
// file system: "DIR/.NAME.XXXXXX".
std::string TemporaryPattern(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return dir + "." + name + ".XXXXXX";
}

// The permissions a newly created file would get: 0666 less the umask.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

void RemoveUnfinishedOutputFiles() {
  for (UnfinishedFile& file : unfinished) {
    if (file.used) unlink(file.path);
  }
}

void OutputFile::Track(const std::string& file) {
  for (int i = 0; i < static_cast<int>(std::size(unfinished)); ++i) {
    if (unfinished[i].used || file.size() >= sizeof unfinished[i].path) continue;
    std::memcpy(unfinished[i].path, file.c_str(), file.size() + 1);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    unfinished[i].used = 1;
    slot_ = i;
    return;
  }
}

void OutputFile::Untrack() {
  if (slot_ >= 0) unfinished[slot_].used = 0;
  slot_ = -1;
}

std::string OutputFile::Failure(int error) const { return path_ + ": " + std::strerror(error); }

std::string OutputFile::Open(const std::string& path) {
  Abandon();
  path_ = path;
  struct stat link {};
  if (lstat(path.c_str(), &link) == 0 && !S_ISREG(link.st_mode)) return OpenInPlace();
  std::string pattern = TemporaryPattern(path);
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd < 0) return Failure(errno);
  temporary_ = name.data();
  Track(temporary_);
  if (fchmod(fd, NewFileMode()) != 0 || (file_ = fdopen(fd, "wb")) == nullptr) {
    const int error = errno;
    close(fd);
    Abandon();
    return Failure(error);
  }
  return {};
}

std::string OutputFile::OpenInPlace() {
  struct stat target {};
  if (stat(path_.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) return Failure(EISDIR);
  file_ = std::fopen(path_.c_str(), "wb");
  if (file_ == nullptr) return Failure(errno);
  // Through a link to a regular file (/dev/stdout redirected to one, say), the
  // file behind it is what a failure must not leave half written.
  if (fstat(fileno(file_), &target) == 0 && S_ISREG(target.st_mode)) {
    if (char* real = realpath(path_.c_str(), nullptr)) {
      inPlace_ = real;
      std::free(real);
      Track(inPlace_);
    }
  }
  return {};
}

std::string OutputFile::Commit() {
  if (file_ == nullptr) return Failure(EBADF);
  const bool written = std::fflush(file_) == 0 && !std::ferror(file_);
  int error = errno;
  const bool closed = std::fclose(file_) == 0;
  if (written && !closed) error = errno;
  file_ = nullptr;
  if (!written || !closed) {
    Abandon();
    return Failure(error);
  }
  if (!temporary_.empty()) {
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
      error = errno;
      Abandon();
      return Failure(error);
    }
    temporary_.clear();
  }
  inPlace_.clear();
  Untrack();
  return {};
}

void OutputFile::Abandon() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (!temporary_.empty()) unlink(temporary_.c_str());
  if (!inPlace_.empty()) unlink(inPlace_.c_str());
  temporary_.clear();
  inPlace_.clear();
  Untrack();
}

}  // namespace noctiva
