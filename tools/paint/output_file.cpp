/*
 * Writes whole files by filling a hidden temporary file in the target's folder, flushing and
 * syncing it, then renaming it over the target, so readers see either the old file or the complete
 * new one. On any failure the temporary file is removed. Devices and pipes are written directly,
 * and a symlink's target is replaced rather than the link. PrepareFolder and CheckFileTarget test
 * writability ahead of time by creating and removing a probe file. Each public function returns an
 * error message, empty on success.
 */
#include "tools/paint/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace noctiva::paint {
namespace {

namespace fs = std::filesystem;

fs::path FolderOf(const fs::path& path) {
  return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// Creates a new, empty file with a hidden name of its own in `folder`; returns
// its descriptor, or -1 with errno set.
int CreateTemporary(const fs::path& folder, const std::string& stem, fs::path& made) {
  // Shared by every call in the process; together with the pid it keeps each attempted name new.
  static unsigned serial = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    made = folder /
           ("." + stem + "." + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".tmp");
    const int fd = open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // O_EXCL makes a taken name fail with EEXIST, and only that case tries the next serial; any
    // other error returns at once.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  // All 100 names were taken; errno is still EEXIST.
  return -1;
}

// Whether new files can be made in `folder`, tried by making one.
std::string ProbeFolder(const fs::path& folder) {
  fs::path probe;
  const int fd = CreateTemporary(folder, "probe", probe);
  if (fd < 0) return "cannot write in " + folder.string() + ": " + std::strerror(errno);
  close(fd);
  // Removed at once, so a successful probe leaves the folder as it was.
  unlink(probe.c_str());
  return {};
}

// The first error wins: a filler or flush error is kept over later ones, and fclose runs in every
// case so the stream is released.
std::string FlushAndClose(std::FILE* file, bool sync, std::string error) {
  if (error.empty() && std::fflush(file) != 0) error = std::strerror(errno);
  if (error.empty() && sync && fsync(fileno(file)) != 0) error = std::strerror(errno);
  if (std::fclose(file) != 0 && error.empty()) error = std::strerror(errno);
  return error;
}

// A device or a pipe cannot be replaced by renaming: it gets the bytes itself.
std::string WriteInPlace(const fs::path& path, const FileFiller& fill) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return "cannot write " + path.string() + ": " + std::strerror(errno);
  // No fsync here: sync is false for devices and pipes.
  std::string error = FlushAndClose(file, false, fill(file));
  return error.empty() ? error : "cannot write " + path.string() + ": " + error;
}

}  // namespace

std::string WriteWholeFile(const fs::path& path, const FileFiller& fill) {
  std::error_code ec;
  // Errors are ignored: a missing path reports not-found and falls through to the temporary-file
  // route.
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return "cannot write " + path.string() + ": it is a folder";
  if (fs::exists(status) && !fs::is_regular_file(status)) return WriteInPlace(path, fill);
  // A link to a file keeps being a link: the file it names is replaced.
  fs::path target = path;
  if (fs::is_symlink(fs::symlink_status(path, ec))) {
    fs::path resolved = fs::canonical(path, ec);
    // If resolving fails, as with a dangling link, the rename replaces the link itself.
    if (!ec) target = resolved;
  }

  fs::path temporary;
  // Same folder as the target, so the rename stays within one filesystem.
  const int fd = CreateTemporary(FolderOf(target), target.filename().string(), temporary);
  if (fd < 0) return "cannot write " + path.string() + ": " + std::strerror(errno);
  std::FILE* file = fdopen(fd, "wb");
  std::string error;
  if (file == nullptr) {
    error = std::strerror(errno);
    // fdopen did not take the descriptor, so it is closed here.
    close(fd);
  } else {
    error = FlushAndClose(file, true, fill(file));
  }
  if (error.empty() && std::rename(temporary.c_str(), target.c_str()) != 0) {
    error = std::strerror(errno);
  }
  if (error.empty()) return error;
  // Reached on filler, flush, sync or rename failure.
  unlink(temporary.c_str());
  return "cannot write " + path.string() + ": " + error;
}

std::string WriteWholeFile(const fs::path& path, std::span<const std::uint8_t> bytes) {
  return WriteWholeFile(path, [bytes](std::FILE* file) -> std::string {
    // A short write reports errno.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size()) return {};
    return std::strerror(errno);
  });
}

std::string PrepareFolder(const fs::path& folder) {
  std::error_code made, looked;
  // A creation error is only reported if the path is not a folder afterwards; an existing folder
  // counts as success.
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
  // Devices and pipes pass without a probe, as WriteWholeFile writes them in place.
  if (fs::exists(status) && !fs::is_regular_file(status)) return {};
  const fs::path folder = FolderOf(path);
  const fs::file_status folder_status = fs::status(folder, ec);
  if (!fs::is_directory(folder_status)) {
    return "cannot write " + path.string() + ": " +
           (fs::exists(folder_status) ? folder.string() + " is not a folder"
                                      : "no folder " + folder.string());
  }
  return ProbeFolder(folder);
}

}  // namespace noctiva::paint
