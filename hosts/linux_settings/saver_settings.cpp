/*
 * Reads and writes the idle settings from two places: the autostart entry file and the launcher
 * processes running now. CurrentSettings takes the last running launcher's parsed arguments and
 * falls back to the entry's. ApplySettings ends every running launcher, then either removes the
 * entry or rewrites it and starts one detached launcher with the same arguments. StartTimes and
 * LockGraces build sorted choices whose labels come from TimeLabel.
 */
#include "hosts/linux_settings/saver_settings.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <sstream>

#include "hosts/linux/autostart.h"
#include "hosts/linux/user_processes.h"
#include "hosts/linux_settings/launcher_processes.h"

namespace noctiva {
namespace {

// A launcher ends its show and lets its instance lock go within this.
constexpr std::chrono::milliseconds kLauncherEnds{3000};

// Parse errors and actions other than watch or autostart give no options; the error text is
// dropped.
std::optional<IdleOptions> WatchOptions(const std::vector<std::string>& arguments) {
  std::string error;
  std::optional<IdleOptions> options = ParseIdleOptions(arguments, error);
  if (!options) return std::nullopt;
  // The entry's --autostart, if written by hand, watches with the same options.
  if (options->action != IdleOptions::Action::watch &&
      options->action != IdleOptions::Action::autostart) {
    return std::nullopt;
  }
  options->action = IdleOptions::Action::watch;
  return options;
}

// Splits on runs of whitespace: "a  b" gives {"a", "b"}, and empty text gives none.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// `seconds` must be ascending; upper_bound keeps that order, so 90 lands between 60 and 120, and a
// current already listed is not added twice.
std::vector<TimeChoice> WithCurrent(const std::vector<int>& seconds, int current,
                                    const char* zero) {
  std::vector<int> all = seconds;
  if (std::find(all.begin(), all.end(), current) == all.end()) {
    all.insert(std::upper_bound(all.begin(), all.end(), current), current);
  }
  std::vector<TimeChoice> choices;
  for (const int s : all) choices.push_back({s, TimeLabel(s, zero)});
  return choices;
}

// Unit(1, "hour") is "1 hour", Unit(2, "minute") is "2 minutes".
std::string Unit(int count, const char* unit) {
  return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

}  // namespace

SaverSettings CurrentSettings() {
  SaverSettings settings;
  std::string why;
  const std::filesystem::path entry = AutostartPath(why);
  std::optional<IdleOptions> fromEntry;
  std::error_code missing;
  // The error_code form makes an unreadable path count as absent instead of throwing; the entry
  // existing turns the switch on even when its arguments do not parse.
  if (!entry.empty() && std::filesystem::exists(entry, missing)) {
    settings.startWhenIdle = true;
    if (auto arguments = EntryArguments(ReadWholeFile(entry))) fromEntry = WatchOptions(*arguments);
  }
  const std::vector<RunningLauncher> running = RunningLaunchers();
  std::optional<IdleOptions> fromLauncher;
  if (!running.empty()) {
    settings.startWhenIdle = true;
    // With several launchers running, the last one listed is read.
    fromLauncher = WatchOptions(running.back().arguments);
  }
  if (fromLauncher) {
    settings.options = *fromLauncher;
  } else if (fromEntry) {
    settings.options = *fromEntry;
  }
  return settings;
}

std::string ApplySettings(const SaverSettings& wanted, const std::filesystem::path& launcher) {
  std::string why;
  const std::filesystem::path entry = AutostartPath(why);
  if (entry.empty()) return why;
  // Launchers are ended even when turning off; the first that outlives 3 s stops here with the
  // entry untouched.
  for (const RunningLauncher& running : RunningLaunchers()) {
    if (!EndProcess(running.pid, kLauncherEnds)) {
      return "the running launcher (process " + std::to_string(running.pid) + ") did not end";
    }
  }
  if (!wanted.startWhenIdle) {
    // An entry already gone counts as removed.
    if (unlink(entry.c_str()) != 0 && errno != ENOENT) {
      return "cannot remove " + entry.string() + ": " + std::strerror(errno);
    }
    return {};
  }
  const std::string arguments = WatchArguments(wanted.options);
  why = WriteWholeFile(entry, AutostartEntry(launcher, arguments));
  if (!why.empty()) return "cannot write the autostart entry: " + why;
  // The new launcher gets the same words written into the entry.
  return StartDetached(launcher, Words(arguments));
}

std::vector<TimeChoice> StartTimes(int current) {
  return WithCurrent({60, 120, 180, 300, 600, 900, 1200, 1800, 2700, 3600, 7200}, current,
                     "0 seconds");
}

std::vector<TimeChoice> LockGraces(int current) {
  return WithCurrent({0, 30, 60, 120, 300, 600, 900, 1800}, current, "At once");
}

// 5400 gives "1 hour 30 minutes" and 90 gives "1 minute 30 seconds"; any positive count yields at
// least one part for parts[0].
std::string TimeLabel(int seconds, const char* zero) {
  if (seconds == 0) return zero;
  std::vector<std::string> parts;
  if (seconds >= 3600) parts.push_back(Unit(seconds / 3600, "hour"));
  if (seconds % 3600 >= 60) parts.push_back(Unit(seconds % 3600 / 60, "minute"));
  if (seconds % 60 != 0) parts.push_back(Unit(seconds % 60, "second"));
  std::string label = parts[0];
  for (std::size_t i = 1; i < parts.size(); ++i) label += " " + parts[i];
  return label;
}

}  // namespace noctiva
