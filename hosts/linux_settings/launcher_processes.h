// The user's idle launchers as processes: which ones run for this session,
// starting one that outlives the window, and ending one.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace noctiva {

struct RunningLauncher {
  pid_t pid = 0;
  std::vector<std::string> arguments;  // after the program's name
};

// The user's noctiva2-idle processes that watch the display this process runs
// on (the same Wayland socket and X display), oldest first.
std::vector<RunningLauncher> RunningLaunchers();

// Starts `program` with `arguments` in a session of its own, its input and
// output on /dev/null, not a child of this process: it goes on when the window
// closes. Empty when started, else why not.
std::string StartDetached(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments);

// Sends `pid` SIGTERM and waits up to `patience` for it to end; true when it has.
bool EndProcess(pid_t pid, std::chrono::milliseconds patience);

}  // namespace noctiva
