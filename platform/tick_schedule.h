// When Timer1 fires. Ticks come one interval apart, the first one interval after
// the timer starts. A tick that comes late (the thread was busy, or the machine
// stalled) runs as soon as the thread is free, and the next one keeps the
// timer's rhythm: intervals that went by meanwhile are dropped, not made up, so
// the show never races through a burst of ticks to catch up.
#pragma once

#include <chrono>

namespace noctiva {

class TickSchedule {
 public:
  using Clock = std::chrono::steady_clock;

  void Start(Clock::time_point now, Clock::duration interval) {
    interval_ = interval;
    deadline_ = now + interval;
    running_ = true;
  }

  bool Running() const { return running_; }
  Clock::time_point Deadline() const { return deadline_; }
  bool Due(Clock::time_point now) const { return running_ && now >= deadline_; }

  // Called when a tick has run, with the time it finished: the next deadline is
  // the first beat of the timer's rhythm after `now`.
  void TickDone(Clock::time_point now) {
    deadline_ += interval_;
    if (deadline_ <= now) deadline_ += ((now - deadline_) / interval_ + 1) * interval_;
  }

 private:
  Clock::duration interval_{};
  Clock::time_point deadline_{};
  bool running_ = false;
};

}  // namespace noctiva
