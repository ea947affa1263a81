// The Platform on a desktop, through SDL2: the display's size, the pointer's
// display counter, the running-instance test, Timer1 and the message loop that
// delivers timer ticks and input events one at a time on the one thread.
#pragma once

#include <SDL2/SDL.h>

#include <functional>

#include "platform/platform.h"
#include "platform/sdl_tick_schedule.h"
#include "startup/instance_lock.h"

namespace noctiva {

class SdlPlatform : public Platform {
 public:
  // `lock` is the running-instance name this process took at start.
  explicit SdlPlatform(InstanceLock& lock) : lock_(lock) {}

  // Connects to the display. False when there is none to connect to.
  bool Open();

  bool AnotherInstanceRunning() override { return !lock_.Acquire(); }
  ScreenTwips ScreenSize() override;
  int ShowCursor(bool show) override;
  void StartTimer(int intervalMs) override;
  [[noreturn]] void EndProgram() override;

  // Waits for events and timer ticks and hands them over, one at a time, for as
  // long as the program lives; it ends through EndProgram.
  [[noreturn]] void RunMessageLoop(const std::function<void(const SDL_Event&)>& onEvent,
                                   const std::function<void()>& onTick);

 private:
  InstanceLock& lock_;
  int cursorCount_ = 0;
  TickSchedule timer_;
  bool logTicks_ = false;
};

}  // namespace noctiva
