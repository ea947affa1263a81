// Whether the show still has the keyboard. Screen lockers (i3lock,
// xsecurelock, light-locker) grab the keyboard and map a window over
// everything; a show left playing under the lock would be what the user sees
// once it is unlocked. So a show that has had the keyboard focus and loses it,
// to another client's grab (FocusOut with mode Grab, not followed by FocusIn
// with mode Ungrab) or to another window, and does not get it back within a
// second, ends as on user input. A window manager's brief grab does not end it.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <optional>

namespace noctiva {

class KeyboardWatch {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kGrace{1};

  // Takes an event of the connection; `window` is the show's.
  void OnEvent(const xcb_generic_event_t& event, xcb_window_t window, Clock::time_point now);
  // True once the keyboard has been away for the grace period.
  bool Lost(Clock::time_point now) const { return lostAt_ && now - *lostAt_ >= kGrace; }
  // True while keys reach the window.
  bool HasKeyboard() const { return focused_ && !grabbed_; }

 private:
  bool focused_ = false;  // the focus is on the window
  bool grabbed_ = false;  // another client holds the keyboard
  bool hadFocus_ = false;
  std::optional<Clock::time_point> lostAt_;
};

}  // namespace noctiva
