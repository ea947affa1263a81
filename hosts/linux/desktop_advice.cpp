/*
 * Works out what the launcher should warn about in the desktop around it. DesktopAdvice reads
 * GNOME's idle-delay through the gsettings tool and KDE's DPMS idleTime from its power profile
 * file. It adds a blanksFirst item when either comes at or before the show's time. With lock set,
 * it scans the user's processes on this session's bus for a known locker and adds noLocker when it
 * finds none.
 */
#include "hosts/linux/desktop_advice.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "hosts/linux/user_processes.h"

namespace noctiva {
namespace {

// This is a substring test, so a colon-separated value such as ubuntu:GNOME still matches GNOME.
bool DesktopIs(std::string_view name) {
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  return desktop != nullptr && std::string_view(desktop).find(name) != std::string_view::npos;
}

// What `gsettings get SCHEMA KEY` prints, empty when it cannot tell.
std::string Gsettings(const char* schema, const char* key) {
  // Errors are discarded and only the first line, up to 127 characters, is read; a missing tool or
  // empty output gives an empty string.
  const std::string command = std::string("gsettings get ") + schema + " " + key + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return {};
  char line[128] = {};
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  pclose(pipe);
  return read ? line : "";
}

// The session bus a process was started on: its DBUS_SESSION_BUS_ADDRESS, or
// the user's own bus where it has none.
std::string SessionBus(const std::vector<std::string>& environment) {
  // A process without the variable falls back to the same default as this one, so two processes
  // that both lack it compare as sharing a bus.
  const std::string address = EnvironmentVariable(environment, "DBUS_SESSION_BUS_ADDRESS");
  if (!address.empty()) return address;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return std::string("unix:path=") + (runtime != nullptr ? runtime : "") + "/bus";
}

// The command lines of the user's processes in this session (on its bus): a
// locker of another session of the same user locks nothing here.
std::vector<std::string> SessionCommandLines() {
  std::vector<std::string> lines;
  const std::string ours = SessionBus(SplitNul(ReadWholeFile("/proc/self/environ")));
  for (const std::filesystem::path& folder : UserProcessFolders()) {
    if (SessionBus(SplitNul(ReadWholeFile(folder / "environ"))) != ours) continue;
    lines.push_back(ReadWholeFile(folder / "cmdline"));
  }
  return lines;
}

}  // namespace

std::string SpokenTime(long seconds) {
  if (seconds == 0) return "0s";
  // Uses the largest exact unit: 7200 gives 2h, 120 gives 2m, and 90 gives 90s because it is not a
  // whole number of minutes.
  if (seconds % 3600 == 0) return std::to_string(seconds / 3600) + "h";
  if (seconds % 60 == 0) return std::to_string(seconds / 60) + "m";
  return std::to_string(seconds) + "s";
}

long GsettingsSeconds(const std::string& printed) {
  std::istringstream words(printed);
  std::string type;
  long seconds = -1;
  // "uint32 300" yields 300; a bare "300" fails, because the number is read as the type and
  // nothing is left for the seconds.
  if (!(words >> type >> seconds) || type != "uint32" || seconds < 0) return -1;
  return seconds;
}

long KdeScreenOffSeconds(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  bool inGroup = false;
  while (std::getline(lines, line)) {
    // Carriage returns are stripped so that files with CRLF endings still match.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with("[")) {
      inGroup = line == "[AC][DPMSControl]";
    } else if (inGroup && line.starts_with("idleTime=")) {
      char* end = nullptr;
      const long seconds = std::strtol(line.c_str() + 9, &end, 10);
      // The value must be all digits and positive. idleTime=600 gives 600, while idleTime=600s
      // leaves end on the s, so the line is skipped and the scan goes on.
      if (end != line.c_str() + 9 && *end == '\0' && seconds > 0) return seconds;
    }
  }
  return -1;
}

bool LocksOnRequest(const std::vector<std::string>& commandLines) {
  // Programs that lock when logind asks, by their file's name; swayidle only
  // with a lock hook.
  static constexpr std::string_view kLockers[] = {"gnome-shell",
                                                  "ksmserver",
                                                  "kscreenlocker_greet",
                                                  "light-locker",
                                                  "xss-lock",
                                                  "xfce4-screensaver",
                                                  "mate-screensaver",
                                                  "cinnamon-screensaver",
                                                  "xscreensaver-systemd",
                                                  "hypridle",
                                                  "gnome-screensaver"};
  for (const std::string& line : commandLines) {
    const std::vector<std::string> arguments = SplitNul(line);
    if (arguments.empty()) continue;
    // Only the file name of the first argument is compared, and exactly, so the folder the program
    // runs from does not matter.
    const std::string program = std::filesystem::path(arguments[0]).filename().string();
    for (const std::string_view locker : kLockers) {
      if (program == locker) return true;
    }
    if (program == "swayidle") {
      // swayidle counts only when one of its arguments is exactly lock, which is its lock hook.
      for (const std::string& argument : arguments) {
        if (argument == "lock") return true;
      }
    }
  }
  return false;
}

std::vector<Advice> DesktopAdvice(const IdleOptions& options) {
  std::vector<Advice> advice;
  const long time = options.afterSeconds;
  if (DesktopIs("GNOME")) {
    const long blank = GsettingsSeconds(Gsettings("org.gnome.desktop.session", "idle-delay"));
    // Equal times count as blanking first: an idle-delay of 300 with a show time of 300 or 600
    // adds advice carrying 300.
    if (blank > 0 && blank <= time) {
      advice.push_back({Advice::Kind::blanksFirst, "GNOME", blank,
                        "GNOME blanks the screen after " + SpokenTime(blank) +
                            ", before the show's " + SpokenTime(time) +
                            ": set Settings, Power, Screen Blank later than " + SpokenTime(time) +
                            " (org.gnome.desktop.session idle-delay), and use " +
                            "--lock to lock the session"});
    }
  }
  if (DesktopIs("KDE")) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // Unlike AutostartPath, this uses any non-empty XDG_CONFIG_HOME, and with no HOME it tries a
    // relative .config.
    const std::filesystem::path folder =
        config != nullptr && *config != '\0'
            ? std::filesystem::path(config)
            : std::filesystem::path(home != nullptr ? home : "") / ".config";
    const long off = KdeScreenOffSeconds(ReadWholeFile(folder / "powermanagementprofilesrc"));
    if (off > 0 && off <= time) {
      advice.push_back(
          {Advice::Kind::blanksFirst, "KDE Plasma", off,
           "KDE Plasma turns the screen off after " + SpokenTime(off) + ", before the show's " +
               SpokenTime(time) +
               ": set System Settings, Power Management, Screen Energy Saving later than " +
               SpokenTime(time)});
    }
  }
  // The process scan runs only with --lock, and only then can noLocker be added.
  if (options.lock && !LocksOnRequest(SessionCommandLines())) {
    advice.push_back(
        {Advice::Kind::noLocker, "", 0,
         "--lock: nothing in this session locks the screen when logind asks: run a desktop that "
         "does (GNOME, KDE Plasma, Cinnamon, or Xfce and MATE with their screen savers), "
         "light-locker, xss-lock with a locker (xss-lock -- i3lock -n), or swayidle with a lock "
         "hook (swayidle lock 'swaylock -f')"});
  }
  return advice;
}

}  // namespace noctiva
