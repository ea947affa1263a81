/*
 * Lists this user's process folders under /proc and reads their NUL-separated files: a caller
 * passes a folder's file through ReadWholeFile, then SplitNul, then EnvironmentVariable.
 */
#include "hosts/linux/user_processes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace noctiva {

std::vector<std::filesystem::path> UserProcessFolders() {
  std::vector<std::filesystem::path> folders;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename().string();
    // Only all-digit names are processes, so entries such as "self" are skipped.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    struct stat owner {};
    // A failed stat means the process ended after the listing.
    if (stat(entry.path().c_str(), &owner) != 0 || owner.st_uid != getuid()) continue;
    folders.push_back(entry.path());
  }
  return folders;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::vector<std::string> SplitNul(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < text.size()) {
    // "a\0b\0" gives {"a","b"}: a final NUL adds no empty part, and empty text gives none.
    std::size_t end = text.find('\0', start);
    if (end == std::string::npos) end = text.size();
    parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

std::string EnvironmentVariable(const std::vector<std::string>& environment,
                                const std::string& name) {
  for (const std::string& entry : environment) {
    // The length test keeps entry[name.size()] in range, the '=' test stops PATH from matching
    // PATHX=..., and the first match wins.
    if (entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 &&
        entry[name.size()] == '=') {
      return entry.substr(name.size() + 1);
    }
  }
  return {};
}

}  // namespace noctiva
