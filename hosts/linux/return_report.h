// How the idle launcher learns that the user came back to the show, when it
// wants the session locked before anything of the desktop shows: it starts the
// show with NOCTIVA_RETURN_FD naming a pipe. The show then reports there the
// input that would have ended it and, instead of ending, holds a black cover
// and takes every key, button and motion until the launcher ends it (once the
// lock screen is up), the launcher is gone, or kLongest has passed, so that
// nobody is ever shut out.
#pragma once

#include <chrono>

namespace noctiva {

class ReturnReport {
 public:
  // Takes NOCTIVA_RETURN_FD out of the environment; a report that holds
  // nothing when it is not set or names no pipe.
  static ReturnReport FromEnvironment();

  bool Holding() const { return fd_ >= 0; }
  // Hangs up (POLLHUP) once the launcher is gone.
  int Descriptor() const { return fd_; }
  // Tells the launcher the user is back.
  void Report() const;

  static constexpr std::chrono::seconds kLongest{6};

 private:
  int fd_ = -1;
};

}  // namespace noctiva
