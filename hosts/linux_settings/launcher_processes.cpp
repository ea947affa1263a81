#include "hosts/linux_settings/launcher_processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "hosts/linux/user_processes.h"

namespace noctiva {
namespace {

// The displays a process was started on, as one string: the Wayland socket's
// path (a name is in the runtime folder, which differs between sessions of
// the same user) and the X display.
std::string Displays(const std::vector<std::string>& environment) {
  std::string wayland = EnvironmentVariable(environment, "WAYLAND_DISPLAY");
  if (!wayland.empty() && wayland[0] != '/') {
    wayland = EnvironmentVariable(environment, "XDG_RUNTIME_DIR") + "/" + wayland;
  }
  return wayland + "\n" + EnvironmentVariable(environment, "DISPLAY");
}

}  // namespace

std::vector<RunningLauncher> RunningLaunchers() {
  std::vector<std::pair<unsigned long long, RunningLauncher>> found;
  std::vector<std::string> own;
  for (const char* name : {"WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "DISPLAY"}) {
    if (const char* value = std::getenv(name)) own.push_back(std::string(name) + "=" + value);
  }
  const std::string ours = Displays(own);
  for (const std::filesystem::path& folder : UserProcessFolders()) {
    // By the program's file; one replaced by an upgrade reads "... (deleted)".
    std::error_code unreadable;
    std::string exe = std::filesystem::read_symlink(folder / "exe", unreadable).string();
    if (unreadable) continue;
    if (exe.ends_with(" (deleted)")) exe.resize(exe.size() - 10);
    if (std::filesystem::path(exe).filename() != "noctiva2-idle") continue;
    const std::vector<std::string> environment = SplitNul(ReadWholeFile(folder / "environ"));
    if (Displays(environment) != ours) continue;
    std::vector<std::string> arguments = SplitNul(ReadWholeFile(folder / "cmdline"));
    if (arguments.empty()) continue;  // ended meanwhile
    arguments.erase(arguments.begin());
    // Field 22 of stat, after the parenthesised name: the start time.
    const std::string stat = ReadWholeFile(folder / "stat");
    std::istringstream fields(stat.substr(std::min(stat.rfind(')') + 1, stat.size())));
    std::string field;
    unsigned long long started = 0;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
      if (i == 22) started = std::strtoull(field.c_str(), nullptr, 10);
    }
    found.push_back(
        {started, {static_cast<pid_t>(std::stol(folder.filename().string())), arguments}});
  }
  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<RunningLauncher> launchers;
  for (auto& [started, launcher] : found) launchers.push_back(std::move(launcher));
  return launchers;
}

std::string StartDetached(const std::filesystem::path& program,
                          const std::vector<std::string>& arguments) {
  // Everything the children need is made before fork: between fork and exec
  // a child of a threaded program may only make async-signal-safe calls.
  std::vector<std::string> words{program.string()};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return std::strerror(errno);
  const pid_t middle = fork();
  if (middle < 0) {
    const int failure = errno;
    close(report[0]);
    close(report[1]);
    return std::strerror(failure);
  }
  if (middle == 0) {
    // The middle child starts the program in a new session and ends at once,
    // so the program is nobody's child here and nothing waits for it.
    setsid();
    const pid_t child = fork();
    if (child == 0) {
      const int null = open("/dev/null", O_RDWR);
      if (null >= 0) {
        dup2(null, 0);
        dup2(null, 1);
        dup2(null, 2);
      }
      // Only the report pipe passes the exec, and it closes there.
      for (int fd = 3; fd < 1024; ++fd) {
        if (fd != report[1]) close(fd);
      }
      signal(SIGPIPE, SIG_DFL);
      execv(argv[0], argv.data());
      const int failure = errno;
      (void)!write(report[1], &failure, sizeof failure);
      _exit(127);
    }
    _exit(child < 0 ? 1 : 0);
  }
  close(report[1]);
  int status = 0;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {
  }
  // The pipe closes unread when exec worked; else it carries errno.
  int failure = 0;
  ssize_t got;
  do {
    got = read(report[0], &failure, sizeof failure);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got == sizeof failure) return program.string() + ": " + std::strerror(failure);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "cannot start " + program.string();
  return {};
}

bool EndProcess(pid_t pid, std::chrono::milliseconds patience) {
  // A process descriptor: the number cannot pass to another process meanwhile.
  const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) return errno == ESRCH;
  bool ended = false;
  if (syscall(SYS_pidfd_send_signal, fd, SIGTERM, nullptr, 0) != 0) {
    ended = errno == ESRCH;
  } else {
    pollfd end{fd, POLLIN, 0};
    int ready;
    do {
      ready = poll(&end, 1, static_cast<int>(patience.count()));
    } while (ready < 0 && errno == EINTR);
    ended = ready > 0;
  }
  close(fd);
  return ended;
}

}  // namespace noctiva
