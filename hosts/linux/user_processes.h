// This user's processes as /proc tells them, for the launcher's advice (which
// lockers run in the session) and the settings window (which launchers run).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace noctiva {

// The /proc folders of this user's processes.
std::vector<std::filesystem::path> UserProcessFolders();

// A file's whole text; empty when it cannot be read (a process gone meanwhile).
std::string ReadWholeFile(const std::filesystem::path& path);

// NUL-separated strings, as /proc gives a command line or an environment.
std::vector<std::string> SplitNul(const std::string& text);

// NAME's value in an environment of NAME=VALUE strings; empty when unset.
std::string EnvironmentVariable(const std::vector<std::string>& environment,
                                const std::string& name);

}  // namespace noctiva
