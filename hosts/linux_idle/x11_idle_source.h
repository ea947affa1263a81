// Idleness on an X server, from its IDLETIME counter (the SYNC extension):
// two alarms, one when the time since the last input reaches TIME, one when it
// falls back to zero at the next input. The server's own screen-saver time,
// its blanking and DPMS stay as the user set them; only while a show plays is
// the server's saver time the longest it takes, so that its blanking never
// hides the show (DPMS, the monitor's power saving, keeps its own times), and
// the time is put back when the show ends or the launcher does, unless
// someone set another meanwhile (`xset s off` included).
// Held off: the server's saver switched off (xset s off) or suspended by a
// client (XScreenSaverSuspend, as video players and games do: the suspension
// is a resource of that client, which the X-Resource extension lists). A lock
// screen: another client holding the keyboard grab, as X lockers do.
#pragma once

#include <xcb/sync.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "hosts/linux_idle/idle_source.h"

namespace noctiva {

class X11IdleSource : public IdleSource {
 public:
  // Connects to the X server DISPLAY names; null, with `why` set, when none
  // answers or it lacks the SYNC extension's IDLETIME counter.
  static std::unique_ptr<X11IdleSource> Connect(int seconds, std::string& why);
  ~X11IdleSource() override;

  std::string Name() const override { return "the X display"; }
  int Descriptor() const override;
  bool BeforeWait() override;
  bool AfterWait(short events) override;
  bool Idle() override { return idle_; }
  bool Inhibited(std::string& why) override;
  bool Locked(std::string& why) override;
  bool UserReturned() override { return returned_; }
  bool TakeActivateRequest() override;
  std::optional<long> IdleMilliseconds() override;
  long RecheckMilliseconds() const override { return recheck_; }
  bool ResetIdle() override;
  void ShowStarted() override;
  void ShowEnded() override;

 private:
  X11IdleSource(xcb_connection_t* connection, xcb_window_t root, int seconds);
  bool Open(std::string& why);
  void HandleEvents();
  // True when a client holds the server's saver suspended.
  bool SaverSuspended();
  // The server's saver time back as the user had it, unless it changed since.
  void RestoreSaverTime();

  xcb_connection_t* connection_;
  xcb_window_t root_;
  int seconds_;
  std::uint8_t syncEvent_ = 0;   // first event of SYNC
  std::uint8_t saverEvent_ = 0;  // first event of MIT-SCREEN-SAVER
  xcb_sync_counter_t idleTime_ = 0;
  xcb_sync_alarm_t idleAlarm_ = 0;    // idle time reaches TIME
  xcb_sync_alarm_t activeAlarm_ = 0;  // idle time falls back to zero
  bool idle_ = false;                 // a spell of TIME since the last show
  bool showing_ = false;
  std::chrono::steady_clock::time_point showStart_;
  bool returned_ = false;   // input since the show started
  bool activate_ = false;   // `xset s activate`
  int savedSaverTime_ = 0;  // the user's saver time while the show plays
  long recheck_ = 0;
};

}  // namespace noctiva
