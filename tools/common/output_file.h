// Files the tools write appear whole or not at all.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace noctiva {

// Writes go to a temporary file beside the target, which takes the target's name
// only when Commit has flushed and synced it; a failed or abandoned file is
// removed, so a reader never sees half a picture and an older file of that name
// survives a failure. A link to a file stays a link: the file it names is
// replaced. A target that exists and is not a regular file (a device, a pipe),
// or that names an open descriptor (/dev/stdout), is written in place, since it
// must not be replaced; when it leads to a regular file, that file is removed on
// failure.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { Abandon(); }

  // Returns an empty string on success, otherwise "PATH: reason".
  std::string Open(const std::string& path);
  std::FILE* File() const { return file_; }
  // Closes the file and gives it its name; on failure it is removed.
  std::string Commit();
  // Closes and removes what was written so far.
  void Abandon();

  // "PATH: reason" for the error number of a failed call.
  std::string Failure(int error) const;

 private:
  std::string OpenInPlace();
  // Notes the file being written for RemoveUnfinishedOutputFiles, or forgets it.
  void Track(const std::string& file);
  void Untrack();

  std::string path_;
  std::string target_;     // the file renamed over: path_, or the file its link names
  std::string temporary_;  // empty when writing in place
  std::string inPlace_;    // the regular file written in place, removed on failure
  std::FILE* file_ = nullptr;
  int slot_ = -1;  // where Track noted the file
};

// Removes every file an OutputFile is writing and has not committed. Safe to
// call from a signal handler, so that an interrupted run leaves nothing half
// written either.
void RemoveUnfinishedOutputFiles();

// Fills an open file; returns an empty string or why it could not.
using FileFiller = std::function<std::string(std::FILE*)>;

// Writes `path` whole through an OutputFile; returns an empty string or
// "PATH: reason".
std::string WriteWholeFile(const std::string& path, const FileFiller& fill);
std::string WriteWholeFile(const std::string& path, std::span<const std::uint8_t> bytes);

// Makes `folder` (and its parents) if needed and checks that files can be made
// in it, before any work goes into them. Returns an empty string or one line.
std::string PrepareFolder(const std::filesystem::path& folder);

// Checks that WriteWholeFile can write `path`: it is not a folder, and its
// folder exists and takes new files. Returns an empty string or one line.
std::string CheckFileTarget(const std::filesystem::path& path);

}  // namespace noctiva
