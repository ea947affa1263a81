// The idle launcher's command line:
//   noctiva2-idle [--after TIME] [--lock [--lock-after GRACE]]
//                                              watch the session, start the show after TIME idle;
//                                              lock the session when the user comes back to a
//                                              show that played at least GRACE
//   noctiva2-idle --autostart [those options]  start the launcher at every login
//   noctiva2-idle --no-autostart               no longer
//   noctiva2-idle --help | --version
// TIME is a whole number of seconds, minutes or hours: 30s, 10m, 1h (10m when
// not given), from 1s to 9h; GRACE likewise, from 0s (the default).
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
  bool lock = false;
  int lockAfterSeconds = 0;
  std::string lockAfterText;  // GRACE as given, empty when not given
};

// The usage lines --help prints and a bad command line names.
extern const char* const kIdleUsage;

// Seconds in TIME ("30s", "10m", "1h"), or nothing when it is not a TIME.
// `zero`: 0s is a time too (GRACE).
std::optional<int> ParseIdleTime(const std::string& text, bool zero = false);

// The options that make a launcher watch as these do, for its autostart entry:
// "--after 10m --lock --lock-after 1m".
std::string WatchArguments(const IdleOptions& options);

// The options, or nothing with `error` set to one line saying what is wrong.
std::optional<IdleOptions> ParseIdleOptions(const std::vector<std::string>& arguments,
                                            std::string& error);

}  // namespace noctiva
