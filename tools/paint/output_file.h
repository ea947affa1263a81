// Writing the painter's files so that a failure never leaves a cut-off file
// behind: each file is written under a temporary name in its own folder and
// takes its real name only once every byte is on disk. Every function returns
// an empty string on success, otherwise one line saying what went wrong.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace noctiva::paint {

// Fills an open file; returns an empty string or why it could not.
using FileFiller = std::function<std::string(std::FILE*)>;

// Writes `path` whole: to a temporary file beside it, renamed over `path` once
// written and synced; the temporary is removed on failure, so `path` keeps its
// old contents. A path that already names something other than a regular file
// or a folder (a device, a pipe) is written in place.
std::string WriteWholeFile(const std::filesystem::path& path, const FileFiller& fill);
std::string WriteWholeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Makes `folder` (and its parents) if needed and checks that files can be made
// in it, before any work goes into them.
std::string PrepareFolder(const std::filesystem::path& folder);

// Checks that WriteWholeFile can write `path`: it is not a folder, and its
// folder exists and takes new files.
std::string CheckFileTarget(const std::filesystem::path& path);

}  // namespace noctiva::paint
