#include "hosts/linux/return_report.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace noctiva {

ReturnReport ReturnReport::FromEnvironment() {
  ReturnReport report;
  const char* named = std::getenv("NOCTIVA_RETURN_FD");
  if (named == nullptr) return report;
  const std::string text = named;
  unsetenv("NOCTIVA_RETURN_FD");
  if (text.empty() || text.size() > 4 ||
      text.find_first_not_of("0123456789") != std::string::npos) {
    return report;
  }
  const int fd = std::atoi(text.c_str());
  struct stat file {};
  // Only a pipe: a descriptor of anything else is not the launcher's.
  if (fd < 3 || fstat(fd, &file) != 0 || !S_ISFIFO(file.st_mode)) return report;
  report.fd_ = fd;
  return report;
}

void ReturnReport::Report() const {
  if (fd_ < 0) return;
  const char byte = 'r';
  // A launcher gone makes this fail (SIGPIPE is ignored): nothing to do then.
  [[maybe_unused]] const ssize_t written = write(fd_, &byte, 1);
}

}  // namespace noctiva
