#include "hosts/linux_idle/show_process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

extern char** environ;

namespace noctiva {

ShowProcess::~ShowProcess() {
  if (Running()) Stop(5);
}

std::string ShowProcess::Start(const std::filesystem::path& program, bool holding) {
  int pipe[2] = {-1, -1};
  if (holding && pipe2(pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    return std::string("cannot make the show's pipe: ") + std::strerror(errno);
  }
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  std::vector<char*> environment;
  std::string returnVariable = "NOCTIVA_RETURN_FD=3";
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (!std::string_view(*variable).starts_with("NOCTIVA_RETURN_FD=")) {
      environment.push_back(*variable);
    }
  }
  if (holding) {
    // dup2 clears close-on-exec on the copy: descriptor 3 alone reaches the show.
    posix_spawn_file_actions_adddup2(&files, pipe[1], 3);
    environment.push_back(returnVariable.data());
  }
  environment.push_back(nullptr);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // The launcher blocks its signals to read them as events and ignores a few;
  // the show starts with none blocked and every one at its default.
  sigset_t none;
  sigemptyset(&none);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGCHLD, SIGPIPE, SIGUSR1, SIGUSR2}) {
    sigaddset(&defaults, signal);
  }
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const std::string path = program.string();
  char* const arguments[] = {const_cast<char*>(path.c_str()), const_cast<char*>("/s"), nullptr};
  pid_t pid = -1;
  const int failure =
      posix_spawn(&pid, path.c_str(), &files, &attributes, arguments, environment.data());
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&files);
  if (holding) close(pipe[1]);
  if (failure != 0) {
    if (holding) close(pipe[0]);
    return path + ": " + std::strerror(failure);
  }
  pid_ = pid;
  return_ = pipe[0];
  // Through the system call itself: some C libraries' headers declare
  // pidfd_open without C linkage, which C++ then cannot link against.
  pidfd_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  if (pidfd_ < 0) {
    // Without its descriptor the loop would never see the show end.
    const std::string why = std::strerror(errno);
    Stop(0);
    return "cannot watch the show: " + why;
  }
  return {};
}

std::optional<int> ShowProcess::Reap() {
  if (!Running()) return std::nullopt;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return std::nullopt;
  Forget();
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

void ShowProcess::Stop(int seconds) {
  if (!Running()) return;
  kill(pid_, SIGTERM);
  if (pidfd_ >= 0) {
    pollfd ended{pidfd_, POLLIN, 0};
    while (poll(&ended, 1, seconds * 1000) < 0 && errno == EINTR) {
    }
    if (ended.revents == 0) kill(pid_, SIGKILL);
  }
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  Forget();
}

bool ShowProcess::TakeReturn() {
  if (return_ < 0) return false;
  char bytes[16];
  bool returned = false;
  while (read(return_, bytes, sizeof bytes) > 0) returned = true;
  return returned;
}

void ShowProcess::Forget() {
  if (pidfd_ >= 0) close(pidfd_);
  if (return_ >= 0) close(return_);
  return_ = -1;
  pidfd_ = -1;
  pid_ = -1;
}

}  // namespace noctiva
