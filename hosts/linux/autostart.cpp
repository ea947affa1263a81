/*
 * Builds, reads back and writes the launcher's desktop autostart entry. AutostartPath picks where
 * the file goes. AutostartEntry composes its text, with the program path quoted by ExecArgument
 * and then escaped as a string value. EntryArguments undoes both layers to recover the arguments
 * after the program. WriteWholeFile stores text through a temporary file and a rename, and reports
 * any failure as one message.
 */
#include "hosts/linux/autostart.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace noctiva {

// A relative value is skipped at each stage, in this order: XDG_CONFIG_HOME, then HOME, then the
// password database's home folder for the real user.
std::filesystem::path AutostartPath(std::string& error) {
  std::filesystem::path config;
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    config = xdg;
  } else {
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
      const passwd* user = getpwuid(getuid());
      home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] != '/') {
      error = "no home folder is known (set HOME or XDG_CONFIG_HOME)";
      return {};
    }
    config = std::filesystem::path(home) / ".config";
  }
  return config / "autostart" / "noctiva2-idle.desktop";
}

std::string ExecArgument(const std::string& argument) {
  // Characters the desktop entry rules reserve in an Exec argument.
  static constexpr const char* kReserved = " \t\n\"'\\><~|&;$*?#()`";
  // An argument like /usr/bin/noctiva2 comes back unchanged, while /opt/my app comes back wrapped
  // in double quotes.
  if (argument.find_first_of(kReserved) == std::string::npos) return argument;
  std::string quoted = "\"";
  for (const char c : argument) {
    // Inside double quotes only these four characters keep a special meaning, so only they get a
    // backslash.
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string AutostartEntry(const std::filesystem::path& program, const std::string& arguments) {
  // Only the program path is quoted; the arguments go in verbatim. For example, a path a\b becomes
  // "a\\b" from ExecArgument, then "a\\\\b" after the loop below doubles each backslash.
  std::string exec = ExecArgument(program.string()) + " " + arguments;
  // Exec is a string value too: its backslashes are written doubled, and '%'
  // introduces a field code, so a literal one is doubled.
  std::string value;
  for (const char c : exec) {
    if (c == '\\') {
      value += "\\\\";
    } else if (c == '%') {
      value += "%%";
    } else {
      value += c;
    }
  }
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Noctiva 2 idle launcher\n"
         "Comment=Starts the Noctiva 2 screen saver when the session is idle\n"
         "Exec=" +
         value +
         "\n"
         "Icon=preferences-desktop-screensaver\n"
         "Terminal=false\n"
         "NoDisplay=true\n"
         "X-GNOME-Autostart-enabled=true\n";
}

std::optional<std::vector<std::string>> EntryArguments(const std::string& entry) {
  // The Exec line of the [Desktop Entry] group.
  std::string exec;
  bool inGroup = false;
  bool found = false;
  std::size_t start = 0;
  // Only the first Exec line inside the [Desktop Entry] group counts; keys in other groups are
  // passed over.
  while (start < entry.size() && !found) {
    std::size_t end = entry.find('\n', start);
    if (end == std::string::npos) end = entry.size();
    const std::string line = entry.substr(start, end - start);
    start = end + 1;
    if (line.starts_with("[")) {
      inGroup = line == "[Desktop Entry]";
    } else if (inGroup && line.starts_with("Exec=")) {
      exec = line.substr(5);
      found = true;
    }
  }
  if (!found) return std::nullopt;
  // The string value's escapes, and doubled '%'.
  std::string value;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    // An unknown escape yields the escaped character itself, and a backslash at the very end is
    // kept as a literal.
    if (c == '\\' && i + 1 < exec.size()) {
      const char next = exec[++i];
      value += next == 's'   ? ' '
               : next == 'n' ? '\n'
               : next == 't' ? '\t'
               : next == 'r' ? '\r'
                             : next;
    } else if (c == '%' && i + 1 < exec.size() && exec[i + 1] == '%') {
      value += '%';
      ++i;
    } else {
      value += c;
    }
  }
  // Arguments apart by spaces; a quoted one keeps its spaces and its escaped
  // characters.
  std::vector<std::string> arguments;
  std::string argument;
  bool inArgument = false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '"') {
      inArgument = true;
      // A quote opens an argument even when nothing follows inside it, so "" yields an empty
      // argument; a missing closing quote rejects the whole entry.
      for (++i;; ++i) {
        if (i == value.size()) return std::nullopt;
        if (value[i] == '"') break;
        if (value[i] == '\\' && i + 1 < value.size()) ++i;
        argument += value[i];
      }
    } else if (c == ' ' || c == '\t') {
      if (inArgument) arguments.push_back(argument);
      argument.clear();
      inArgument = false;
    } else {
      argument += c;
      inArgument = true;
    }
  }
  if (inArgument) arguments.push_back(argument);
  if (arguments.empty()) return std::nullopt;
  // The first word is the program itself. An Exec line with no words is rejected, while one
  // holding the program alone gives an empty list.
  arguments.erase(arguments.begin());
  return arguments;
}

std::string WriteWholeFile(const std::filesystem::path& path, const std::string& text) {
  std::error_code made;
  std::filesystem::create_directories(path.parent_path(), made);
  if (made) return path.parent_path().string() + ": " + made.message();
  const std::filesystem::path temporary = path.string() + ".new";
  // O_NOFOLLOW makes the open fail when the temporary name is a symbolic link, instead of writing
  // through it.
  const int fd =
      open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return temporary.string() + ": " + std::strerror(errno);
  std::size_t written = 0;
  int failure = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      failure = errno;
      break;
    }
    written += static_cast<std::size_t>(n);
  }
  // fsync comes before the rename, so the old entry is replaced only by data already on disk; the
  // first error found is the one reported.
  if (failure == 0 && fsync(fd) != 0) failure = errno;
  if (close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && rename(temporary.c_str(), path.c_str()) != 0) failure = errno;
  if (failure != 0) {
    // The temporary file is removed on any failure, and the message names the final path.
    unlink(temporary.c_str());
    return path.string() + ": " + std::strerror(failure);
  }
  return {};
}

}  // namespace noctiva
