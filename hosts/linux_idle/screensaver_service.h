// org.freedesktop.ScreenSaver on the session bus, where no desktop owns it
// (X11 window managers, sway and the like): programs that play video or show
// slides ask through it that the screen saver hold off. Inhibit gives a cookie
// and UnInhibit takes it back; an inhibit also ends when the program that asked
// leaves the bus, as a crashed player does. SimulateUserActivity counts as the
// user's activity; SetActive starts or ends the show now, Lock locks the
// session; GetActive, GetActiveTime and GetSessionIdleTime say whether the
// show runs, for how long, and how long the user has been idle. The hooks only
// record what was asked; the launcher's loop acts on it and looks at the
// inhibits after every message it reads.
#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace noctiva {

class ScreenSaverService {
 public:
  struct Hooks {
    std::function<void()> userActivity;       // SimulateUserActivity
    std::function<void(bool)> setActive;      // SetActive
    std::function<void()> lock;               // Lock
    std::function<bool()> active;             // the show runs
    std::function<unsigned()> activeSeconds;  // how long it has run
    std::function<unsigned()> idleSeconds;    // how long the user has been idle
  };

  ScreenSaverService(sd_bus* bus, Hooks hooks);
  ~ScreenSaverService();
  ScreenSaverService(const ScreenSaverService&) = delete;
  ScreenSaverService& operator=(const ScreenSaverService&) = delete;

  // True when the launcher owns the name; false when someone else does (the
  // desktop's own service) or the bus refused it.
  bool Owned() const { return owned_; }
  // True while an inhibit holds; `why` then names who asked and why.
  bool Inhibited(std::string& why) const;
  // Tells the bus's listeners that the show started or ended.
  void EmitActiveChanged(bool active);

 private:
  struct Inhibit {
    std::string sender;  // the caller's unique bus name
    std::string application;
    std::string reason;
  };

  static int OnInhibit(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnUnInhibit(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnSimulateUserActivity(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnSetActive(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnLock(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnGetActive(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnGetActiveTime(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnGetSessionIdleTime(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnNameOwnerChanged(sd_bus_message* message, void* self, sd_bus_error* error);

  sd_bus* bus_;
  Hooks hooks_;
  sd_bus_slot* objects_[2] = {nullptr, nullptr};
  sd_bus_slot* nameWatch_ = nullptr;
  bool owned_ = false;
  std::uint32_t nextCookie_ = 1;
  std::map<std::uint32_t, Inhibit> inhibits_;
};

}  // namespace noctiva
