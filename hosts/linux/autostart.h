// The launcher's autostart entry, $XDG_CONFIG_HOME/autostart/noctiva2-idle.desktop
// (~/.config when XDG_CONFIG_HOME is unset or not absolute), which the
// desktops' session managers start at login. Writing and removing it touch no
// other file; it is written whole under a temporary name and renamed, so that a
// failure leaves the old entry or none, never half of one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace noctiva {

// The entry's path for this environment; empty (with `error` set) when neither
// XDG_CONFIG_HOME nor a home folder is known.
std::filesystem::path AutostartPath(std::string& error);

// The entry that starts `program` with `arguments` (WatchArguments).
std::string AutostartEntry(const std::filesystem::path& program, const std::string& arguments);

// A desktop entry's Exec argument: quoted, with its reserved characters escaped,
// when it holds any; as it is otherwise.
std::string ExecArgument(const std::string& argument);

// The arguments after the program in an entry's Exec line, with its string
// escapes and quoting undone; nothing when the entry has no Exec line or its
// quoting is broken.
std::optional<std::vector<std::string>> EntryArguments(const std::string& entry);

// Writes `text` as the file `path`, making its folders. Empty when done, else why not.
std::string WriteWholeFile(const std::filesystem::path& path, const std::string& text);

}  // namespace noctiva
