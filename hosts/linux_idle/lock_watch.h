// What tells the launcher that a lock screen is up, or coming:
// - logind on the system bus: the session's LockedHint, which lockers that
//   speak to logind set, and its Lock signal (loginctl lock-session), which
//   asks every locker of the session to lock now;
// - the desktop's own screen saver on the session bus, active while its lock
//   screen is up: GNOME's org.gnome.ScreenSaver, and org.freedesktop.ScreenSaver
//   where the desktop (KDE Plasma) owns that name rather than the launcher.
// A show gives way to any of them, and none starts while one is up. Signals
// only mark that something changed; the launcher's loop asks again.
#pragma once

#include <systemd/sd-bus.h>

#include <string>

namespace noctiva {

class LockWatch {
 public:
  // Listens on `sessionBus` (may be null) and on the system bus, where there
  // is one. `askDesktopSaver`: ask org.freedesktop.ScreenSaver, which the
  // launcher does not own.
  LockWatch(sd_bus* sessionBus, bool askDesktopSaver);
  ~LockWatch();
  LockWatch(const LockWatch&) = delete;
  LockWatch& operator=(const LockWatch&) = delete;

  // The system bus for the loop to poll and process; null without one.
  sd_bus* SystemBus() const { return system_; }
  // Lets go of a system bus that failed: the session bus and the source
  // still tell of the desktop's lock screens.
  void DropSystemBus();

  // True when a lock screen is up; `why` then says whose.
  bool Locked(std::string& why);
  // True once logind has asked the session's lockers to lock, since the last
  // time this was asked.
  bool TakeLockRequest();
  // Asks logind to lock the session (as loginctl lock-session does).
  void LockSession();

 private:
  static int OnLock(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnChange(sd_bus_message* message, void* self, sd_bus_error* error);

  sd_bus* session_ = nullptr;
  sd_bus* system_ = nullptr;
  bool askDesktopSaver_;
  std::string sessionPath_;
  sd_bus_slot* watches_[5] = {};
  bool lockRequested_ = false;
};

}  // namespace noctiva
