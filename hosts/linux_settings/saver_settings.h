// What the settings window shows and changes: whether a launcher starts the
// show when the session is idle, after how long, and whether it locks the
// session on the user's return. Read from the truth each time (the autostart
// entry and the launcher running for this display), so that changes made on
// the command line show too.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "hosts/linux/idle_options.h"

namespace noctiva {

struct SaverSettings {
  bool startWhenIdle = false;  // an autostart entry, or a launcher running
  IdleOptions options;         // TIME, --lock and GRACE it watches with
};

// The running launcher's options where one runs, else the autostart entry's,
// else the launcher's defaults.
SaverSettings CurrentSettings();

// Makes the settings true: on, the autostart entry written and exactly one
// launcher running with these options (the one running is ended first);
// off, no launcher running and no entry. Empty when done, else one line why not.
std::string ApplySettings(const SaverSettings& wanted, const std::filesystem::path& launcher);

// A choice of times: its seconds and how the window says it.
struct TimeChoice {
  int seconds;
  std::string label;
};

// The times the show may start after (1 minute to 2 hours), with `current`
// among them in its place when it is none of them (set on the command line).
std::vector<TimeChoice> StartTimes(int current);
// How long a show must have played before the return locks the session.
std::vector<TimeChoice> LockGraces(int current);

// "1 minute", "90 seconds", "1 hour 30 minutes"; `zero` for 0 seconds.
std::string TimeLabel(int seconds, const char* zero = "0 seconds");

}  // namespace noctiva
