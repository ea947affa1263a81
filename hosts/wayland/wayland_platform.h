// The Platform on a Wayland compositor: the screen the show measures (the
// output that carries the stage), the pointer's display counter, the
// running-instance test, Timer1 as a timerfd, and the one loop that polls the
// compositor's socket, the timer and the ending signals and hands each over in
// turn on the one thread.
#pragma once

#include <functional>

#include "hosts/linux/instance_lock.h"
#include "hosts/linux/return_report.h"
#include "hosts/linux/show_exit_status.h"
#include "hosts/wayland/wayland_connection.h"
#include "platform/platform.h"
#include "platform/tick_schedule.h"

namespace noctiva {

class WaylandPlatform : public Platform {
 public:
  // `lock` is the running-instance name this process took at start. The ending
  // signals are caught from here on, so that one arriving while the pictures
  // load still ends the program cleanly once the loop runs.
  WaylandPlatform(WaylandConnection& connection, InstanceLock* lock);

  bool AnotherInstanceRunning() override { return lock_ != nullptr && !lock_->Acquire(); }
  ScreenTwips ScreenSize() override;
  int ShowCursor(bool show) override;
  void StartTimer(int intervalMs) override;
  [[noreturn]] void EndProgram() override;

  void SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  // Writes the time of every tick to standard error (for the benchmarks).
  bool logTicks = false;
  // The program's exit status when it ends: 0 for the user's own input,
  // kShowGaveWay when the show made way for another program (a lock screen).
  int exitStatus = 0;
  // Where the show reports the user's return when the launcher asked so: an
  // end on input then holds, onHold having painted every output black, until
  // the launcher ends the show, is gone, the longest wait is over, or
  // inputTaken (asked after every read) says a lock screen took the show's
  // keyboard or pointer, which ends it as having given way.
  ReturnReport returnReport;
  std::function<void()> onHold;
  std::function<bool()> inputTaken;
  // With logTicks, writes "noctiva2: WHAT TIME" (the time of day) to standard error.
  void Log(const char* what);

  // Runs until the program ends: `onEvents` after every read of the socket
  // (the listeners have recorded what came), `onTick` on each timer tick,
  // `onEndSignal` for an ending signal. A lost compositor ends the program with
  // one line and status 1.
  [[noreturn]] void Run(const std::function<void()>& onEvents, const std::function<void()>& onTick,
                        const std::function<void(int signal)>& onEndSignal);

  WaylandConnection& connection() { return connection_; }

 private:
  void ArmTimer();
  // Reports the return and holds the black cover, taking every event.
  void Hold();

  WaylandConnection& connection_;
  InstanceLock* lock_;
  int signals_;
  int timerFd_;
  bool endingBySignal_ = false;
  int width_ = 0;
  int height_ = 0;
  int cursorCount_ = 0;
  TickSchedule timer_;
};

}  // namespace noctiva
