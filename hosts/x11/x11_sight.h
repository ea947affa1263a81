// Whether anyone can see the show's window: it is not fully covered by other
// windows (VisibilityNotify: a screen locker's window over it, say), and the
// monitors are not powered down by DPMS. While it is unseen the show sends
// nothing to the screen; the moment it is seen again, or a part of it is
// exposed, the host shows the current stage at once.
//
// The DPMS level comes from DPMS 1.2's InfoNotify events where the server
// offers them (X.Org 21.1 and later). An older server's level is asked for
// once a second, without waiting for the answer, never each tick.
#pragma once

#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>

namespace noctiva {

class WindowSight {
 public:
  using Clock = std::chrono::steady_clock;

  // What an event or a look at the DPMS level means for the window's pixels.
  enum class Change {
    none,
    hidden,   // it went out of sight: send nothing from now on
    shown,    // it came back into sight: show the current stage at once
    exposed,  // a part of it, in sight, needs drawing again
  };

  // Starts following the DPMS level, where the server has the extension.
  void WatchDpms(xcb_connection_t* connection, Clock::time_point now);
  // Takes an event of the connection; `window` is the show's.
  Change OnEvent(const xcb_generic_event_t& event, xcb_window_t window);
  // On a server without InfoNotify events, looks at the DPMS level once a
  // second; call it on every tick.
  Change OnTick(Clock::time_point now);

  bool seen() const { return !covered_ && powered_; }
  // How the DPMS level is followed (for the tests).
  enum class DpmsWatch { none, events, asking };
  DpmsWatch dpmsWatch() const { return dpmsWatch_; }

  // The DPMS extension's major opcode, as WatchDpms finds it (for the tests).
  void SetDpmsOpcodeForTest(std::uint8_t opcode) {
    dpmsOpcode_ = opcode;
    dpmsWatch_ = DpmsWatch::events;
  }

 private:
  Change Update(bool covered, bool powered);

  bool covered_ = false;
  bool powered_ = true;
  DpmsWatch dpmsWatch_ = DpmsWatch::none;
  std::uint8_t dpmsOpcode_ = 0;
  xcb_connection_t* connection_ = nullptr;
  // The question asked of an older server, and when the next one is due.
  unsigned int pendingInfo_ = 0;
  Clock::time_point nextLook_;
};

// True when `event` is DPMS 1.2's InfoNotify (the extension's major opcode
// `dpmsOpcode`); `on` then says whether the monitors are on.
bool ReadDpmsInfoNotify(const xcb_generic_event_t& event, std::uint8_t dpmsOpcode, bool& on);

}  // namespace noctiva
