// The Platform on Windows: the screen as the system measures it, the system's
// own pointer counter, a named mutex as the running-instance test, Timer1 as a
// window timer, and the message loop that hands out ticks and input one at a
// time on the one thread.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "platform/platform.h"

namespace noctiva {

class Win32Platform : public Platform {
 public:
  // Takes the instance mutex; `AnotherInstanceRunning` tells whether another
  // process held it first.
  Win32Platform();

  bool AnotherInstanceRunning() override { return anotherInstance_; }
  ScreenTwips ScreenSize() override;
  int ShowCursor(bool show) override { return ::ShowCursor(show ? TRUE : FALSE); }
  // Ticks go to the window given to `SetTimerWindow` as WM_TIMER with `kTimer1Id`.
  void StartTimer(int intervalMs) override;
  [[noreturn]] void EndProgram() override;

  void SetTimerWindow(HWND window) { timerWindow_ = window; }
  static constexpr UINT_PTR kTimer1Id = 1;

  // Delivers messages for as long as the program lives; `dialog`, when given,
  // gets the dialog keys (Enter, Space, Esc, Tab) of its controls.
  [[noreturn]] void RunMessageLoop(HWND dialog = nullptr);

 private:
  bool anotherInstance_ = false;
  HWND timerWindow_ = nullptr;
};

// The text in UTF-8 as the system's wide characters.
std::wstring Wide(const char* utf8);

}  // namespace noctiva
