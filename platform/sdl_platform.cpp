#include "platform/sdl_platform.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace noctiva {
namespace {

// The display went away (the X server ended or the connection broke): nothing
// is left to draw on or to show the pointer on, so end quietly. Xlib would
// otherwise print a message and end with an error status.
int DisplayLost(Display*) { _exit(0); }

}  // namespace

bool SdlPlatform::Open() {
  // The display may still power down while the show runs.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // A full-screen window that loses the focus stays where it is.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The window surface stays in memory shared with the X server; drawing it
  // through OpenGL would only add a software renderer and its threads.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // A click that gives a window the focus is a click like any other.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // SDL falls back on drivers that show nothing when no display answers; a
  // screen saver without a screen would only run unseen.
  if (SDL_getenv("DISPLAY") == nullptr && SDL_getenv("WAYLAND_DISPLAY") == nullptr) {
    SDL_SetError("neither DISPLAY nor WAYLAND_DISPLAY is set");
    return false;
  }
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) {
    SDL_Quit();
    SDL_SetError("no display answers");
    return false;
  }
  if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) XSetIOErrorHandler(DisplayLost);
  // Keys are events here, not text: no input method is needed.
  SDL_StopTextInput();
  logTicks_ = SDL_getenv("NOCTIVA_TICK_LOG") != nullptr;
  return true;
}

ScreenTwips SdlPlatform::ScreenSize() {
  constexpr float kTwipsPerPixel = 15;
  SDL_Rect bounds{0, 0, 0, 0};
  SDL_GetDisplayBounds(0, &bounds);
  return {static_cast<float>(bounds.w) * kTwipsPerPixel,
          static_cast<float>(bounds.h) * kTwipsPerPixel, kTwipsPerPixel, kTwipsPerPixel};
}

int SdlPlatform::ShowCursor(bool show) {
  const bool wasVisible = cursorCount_ >= 0;
  cursorCount_ += show ? 1 : -1;
  const bool visible = cursorCount_ >= 0;
  if (visible != wasVisible) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
  return cursorCount_;
}

void SdlPlatform::StartTimer(int intervalMs) {
  timer_.Start(TickSchedule::Clock::now(), std::chrono::milliseconds(intervalMs));
}

void SdlPlatform::EndProgram() {
  std::fflush(nullptr);
  // At once: no further event, tick or window handling, no clean-up that could
  // still draw. The window system takes the windows down with the connection.
  _exit(0);
}

void SdlPlatform::RunMessageLoop(const std::function<void(const SDL_Event&)>& onEvent,
                                 const std::function<void()>& onTick) {
  for (;;) {
    int timeoutMs = -1;
    if (timer_.Running()) {
      const auto wait = timer_.Deadline() - TickSchedule::Clock::now();
      // Rounded up, so that the wait never ends just before the deadline.
      timeoutMs =
          wait <= wait.zero()
              ? 0
              : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeoutMs) != 0) onEvent(event);
    if (timer_.Due(TickSchedule::Clock::now()) && onTick) {
      onTick();
      if (logTicks_) {
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        std::fprintf(stderr, "noctiva2: tick %lld.%06ld\n", static_cast<long long>(now.tv_sec),
                     now.tv_nsec / 1000);
      }
      timer_.TickDone(TickSchedule::Clock::now());
    }
  }
}

}  // namespace noctiva
