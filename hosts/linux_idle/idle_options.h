// The idle launcher's command line:
//   noctiva2-idle [--after TIME]               watch the session, start the show after TIME idle
//   noctiva2-idle --autostart [--after TIME]   start the launcher at every login
//   noctiva2-idle --no-autostart               no longer
//   noctiva2-idle --help | --version
// TIME is a whole number of seconds, minutes or hours: 30s, 10m, 1h (10m when
// not given), from 1s to 9h.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace noctiva {

struct IdleOptions {
  enum class Action { watch, autostart, noAutostart, help, version };
  Action action = Action::watch;
  int afterSeconds = 600;
  std::string afterText = "10m";  // TIME as given, for the autostart entry
};

// The usage lines --help prints and a bad command line names.
extern const char* const kIdleUsage;

// Seconds in TIME ("30s", "10m", "1h"), or nothing when it is not a TIME.
std::optional<int> ParseIdleTime(const std::string& text);

// The options, or nothing with `error` set to one line saying what is wrong.
std::optional<IdleOptions> ParseIdleOptions(const std::vector<std::string>& arguments,
                                            std::string& error);

}  // namespace noctiva
