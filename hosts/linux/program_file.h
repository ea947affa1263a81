// Where the running program's own file lies, as the kernel knows it
// (/proc/self/exe, every symbolic link resolved). The Linux programs find the
// files that belong with them (the about dialog's module, the saver beside the
// idle launcher) only relative to it: never through PATH or the current folder,
// so that no other account can slip in a file of its own.
#pragma once

#include <filesystem>
#include <system_error>

namespace noctiva {

// The program's own file; sets `error` when the kernel cannot tell it.
std::filesystem::path ProgramFile(std::error_code& error);

}  // namespace noctiva
