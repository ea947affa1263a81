#include "hosts/x11/x11_keyboard_watch.h"

namespace noctiva {

void KeyboardWatch::OnEvent(const xcb_generic_event_t& event, xcb_window_t window,
                            Clock::time_point now) {
  const std::uint8_t type = event.response_type & 0x7F;
  if (type != XCB_FOCUS_IN && type != XCB_FOCUS_OUT) return;
  // FocusIn and FocusOut share one layout.
  const auto& focus = reinterpret_cast<const xcb_focus_in_event_t&>(event);
  if (focus.event != window) return;
  const bool in = type == XCB_FOCUS_IN;
  switch (focus.mode) {
    case XCB_NOTIFY_MODE_GRAB:
      // Another client's keyboard grab begins (as if the focus went to its
      // window); FocusIn with this mode goes to the grabbing window alone.
      if (!in) grabbed_ = true;
      break;
    case XCB_NOTIFY_MODE_UNGRAB:
      // The grab ends and the keys come back to the focus, this window.
      if (in) {
        grabbed_ = false;
        if (focus.detail != XCB_NOTIFY_DETAIL_POINTER) focused_ = true;
      }
      break;
    default:
      // A change of focus, which also says whether a grab is on.
      grabbed_ = focus.mode == XCB_NOTIFY_MODE_WHILE_GRABBED;
      // Only the pointer passing while the focus follows it (PointerRoot), or
      // the focus moving to a window inside this one: no change for the show.
      if (focus.detail == XCB_NOTIFY_DETAIL_POINTER) break;
      if (!in && focus.detail == XCB_NOTIFY_DETAIL_INFERIOR) break;
      focused_ = in;
  }
  // Given the focus while another client grabs the keyboard counts as having
  // had it: the keys go to the grab, and the grace period runs.
  hadFocus_ = hadFocus_ || focused_;
  if (HasKeyboard()) {
    lostAt_.reset();
  } else if (hadFocus_ && !lostAt_) {
    lostAt_ = now;
  }
}

}  // namespace noctiva
