#include "tools/common/output_file.h"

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

namespace fs = std::filesystem;

// The files being written, as a signal handler can read them: plain characters,
// published by a flag set after them.
struct UnfinishedFile {
  volatile std::sig_atomic_t used = 0;
  char path[4096];
};
UnfinishedFile unfinished[4];

fs::path FolderOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// Creates a new, empty file named "FOLDER/.STEM.XXXXXX", in the folder given so
// that a rename stays on one file system. Returns its descriptor and name, or
// -1 with errno set.
int CreateTemporary(const fs::path& folder, const std::string& stem, std::string& made) {
  std::string pattern = (folder / ("." + stem + ".XXXXXX")).string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemp(name.data());
  if (fd >= 0) made = name.data();
  return fd;
}

// The permissions a newly created file would get: 0666 less the umask.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

bool UnderProc(const fs::path& path) { return path.string().starts_with("/proc/"); }

// Whether `path` is a link to an open descriptor (/dev/stdout, /dev/fd/N): what
// it names is whatever the descriptor was opened on, which must not be replaced.
bool NamesDescriptor(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_symlink(fs::symlink_status(path, ec))) return false;
  const fs::path folder = fs::canonical(FolderOf(path), ec);
  return (!ec && UnderProc(folder)) || UnderProc(fs::read_symlink(path, ec));
}

// The file a chain of links ends at, made or not yet; `path` when it is no link.
fs::path Destination(const fs::path& path) {
  fs::path target = path;
  std::error_code ec;
  for (int hop = 0; hop < 40 && fs::is_symlink(fs::symlink_status(target, ec)); ++hop) {
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) break;
    target = next.is_absolute() ? next : FolderOf(target) / next;
  }
  return target;
}

// Whether new files can be made in `folder`, tried by making one.
std::string ProbeFolder(const fs::path& folder) {
  std::string probe;
  const int fd = CreateTemporary(folder, "probe", probe);
  if (fd < 0) return "cannot write in " + folder.string() + ": " + std::strerror(errno);
  close(fd);
  unlink(probe.c_str());
  return {};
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
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return Failure(EISDIR);
  if ((fs::exists(status) && !fs::is_regular_file(status)) || NamesDescriptor(path)) {
    return OpenInPlace();
  }
  const fs::path target = Destination(path);
  const int fd = CreateTemporary(FolderOf(target), target.filename().string(), temporary_);
  if (fd < 0) return Failure(errno);
  target_ = target.string();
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
  file_ = std::fopen(path_.c_str(), "wb");
  if (file_ == nullptr) return Failure(errno);
  // Through a link to a regular file (/dev/stdout redirected to one, say), the
  // file behind it is what a failure must not leave half written.
  struct stat target {};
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
  // A renamed file must hold its bytes on disk first, or a crash could leave
  // an empty file under the name.
  const bool written = std::fflush(file_) == 0 && !std::ferror(file_) &&
                       (temporary_.empty() || fsync(fileno(file_)) == 0);
  int error = errno;
  const bool closed = std::fclose(file_) == 0;
  if (written && !closed) error = errno;
  file_ = nullptr;
  if (!written || !closed) {
    Abandon();
    return Failure(error);
  }
  if (!temporary_.empty()) {
    if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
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

std::string WriteWholeFile(const std::string& path, const FileFiller& fill) {
  OutputFile out;
  if (std::string error = out.Open(path); !error.empty()) return error;
  if (std::string reason = fill(out.File()); !reason.empty()) {
    out.Abandon();
    return path + ": " + reason;
  }
  return out.Commit();
}

std::string WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes) {
  return WriteWholeFile(path, [bytes](std::FILE* file) -> std::string {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) return {};
    return std::strerror(errno != 0 ? errno : EIO);
  });
}

std::string PrepareFolder(const fs::path& folder) {
  std::error_code made, looked;
  fs::create_directories(folder, made);
  const fs::file_status status = fs::status(folder, looked);
  if (fs::is_directory(status)) return ProbeFolder(folder);
  return "cannot make folder " + folder.string() + ": " +
         (fs::exists(status) ? std::string("a file has that name")
                             : (made ? made : looked).message());
}

std::string CheckFileTarget(const fs::path& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return "cannot write " + path.string() + ": it is a folder";
  if (fs::exists(status) && !fs::is_regular_file(status)) return {};
  const fs::path folder = FolderOf(Destination(path));
  const fs::file_status folder_status = fs::status(folder, ec);
  if (!fs::is_directory(folder_status)) {
    return "cannot write " + path.string() + ": " +
           (fs::exists(folder_status) ? folder.string() + " is not a folder"
                                      : "no folder " + folder.string());
  }
  return ProbeFolder(folder);
}

}  // namespace noctiva
