// The Platform on an X server: the screen the show measures, the pointer's
// display counter, the running-instance test, Timer1 and the loop that delivers
// X events, ticks and ending signals one at a time on the one thread.
#pragma once

#include <xcb/xcb.h>

#include <functional>
#include <string>

#include "hosts/linux/instance_lock.h"
#include "hosts/linux/return_report.h"
#include "hosts/x11/x11_display.h"
#include "platform/platform.h"
#include "platform/tick_schedule.h"

namespace noctiva {

class X11Platform : public Platform {
 public:
  // `lock` is the running-instance name this process took at start; without
  // one, no other instance is ever in the way. The ending signals are caught
  // from here on, so that one arriving while the pictures load still ends the
  // program cleanly once the loop runs.
  X11Platform(X11Display& display, InstanceLock* lock);

  bool AnotherInstanceRunning() override { return lock_ != nullptr && !lock_->Acquire(); }
  ScreenTwips ScreenSize() override;
  int ShowCursor(bool show) override;
  void StartTimer(int intervalMs) override;
  [[noreturn]] void EndProgram() override;
  // Ends the program on a failure: `message` as one line on standard error,
  // after the program's name, and status 1.
  [[noreturn]] void EndWithError(const std::string& message);
  // Ends the program by the ending signal it received, once what was drawn has
  // reached the server, as a display mode answers the daemon that stops it.
  [[noreturn]] void EndBySignal(int signal);

  // The size in pixels ScreenSize reports.
  void SetScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  // Hears when the pointer becomes visible or hidden.
  std::function<void(bool visible)> onCursorVisible;
  // Writes the time of every tick to standard error (for the benchmarks).
  bool logTicks = false;
  // The status EndProgram ends with: kShowGaveWay once the show gave way.
  int endStatus = 0;
  // Where the show reports the user's return when the launcher asked so: an
  // end on input then holds (onHold paints the cover black) until the
  // launcher ends the show, is gone, or the longest wait is over.
  ReturnReport returnReport;
  std::function<void()> onHold;

  // Hands over X events, timer ticks and ending signals for as long as the
  // program lives; it ends through EndProgram, or on a lost connection.
  [[noreturn]] void Run(const std::function<void(const xcb_generic_event_t&)>& onEvent,
                        const std::function<void()>& onTick,
                        const std::function<void(int signal)>& onEndSignal);

  X11Display& display() { return display_; }

 private:
  // Flushes the requests and the standard streams before the process ends.
  void SendWhatIsLeft();
  // Reports the return and holds the black cover, taking every event.
  void Hold();

  X11Display& display_;
  InstanceLock* lock_;
  int signals_;
  int width_ = 0;
  int height_ = 0;
  int cursorCount_ = 0;
  bool endingBySignal_ = false;
  TickSchedule timer_;
};

}  // namespace noctiva
