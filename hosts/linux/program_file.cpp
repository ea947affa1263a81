/*
 * Reads the /proc/self/exe link: the program's path, links resolved.
 */
#include "hosts/linux/program_file.h"

namespace noctiva {

std::filesystem::path ProgramFile(std::error_code& error) {
  return std::filesystem::read_symlink("/proc/self/exe", error);
}

}  // namespace noctiva
