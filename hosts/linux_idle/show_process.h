// The show the launcher starts: `noctiva2 /s`, from the file beside the
// launcher's own, as a child process watched through a process descriptor
// (readable once it has ended), so that the launcher's one loop sees its end.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace noctiva {

class ShowProcess {
 public:
  ShowProcess() = default;
  ~ShowProcess();
  ShowProcess(const ShowProcess&) = delete;
  ShowProcess& operator=(const ShowProcess&) = delete;

  // Starts `program /s` with the launcher's environment and default signal
  // handling. Empty when started, else why not. `holding`: the show, told
  // through a pipe on its descriptor 3 (NOCTIVA_RETURN_FD=3), does not end on
  // the user's input but reports it there and holds its black cover until it
  // is ended.
  std::string Start(const std::filesystem::path& program, bool holding = false);

  bool Running() const { return pid_ > 0; }
  // Readable once the running show has ended; -1 when none runs.
  int Descriptor() const { return pidfd_; }
  // Readable once a holding show has reported the user's return; -1 otherwise.
  int ReturnDescriptor() const { return return_; }
  // True when a holding show has reported the user's return since last asked.
  bool TakeReturn();

  // Collects the ended show: its exit status (128 + the signal that ended
  // it), or nothing while it runs.
  std::optional<int> Reap();

  // Asks the running show to end (SIGTERM) and waits for it, killing it when it
  // has not ended after `seconds`.
  void Stop(int seconds);

 private:
  void Forget();

  pid_t pid_ = -1;
  int pidfd_ = -1;
  int return_ = -1;  // the pipe's end the launcher reads
};

}  // namespace noctiva
