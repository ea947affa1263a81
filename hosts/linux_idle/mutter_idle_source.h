// Idleness on GNOME (Wayland and X11), from mutter's idle monitor on the
// session bus (org.gnome.Mutter.IdleMonitor): an idle watch of TIME fires
// once the user has been idle that long, and a user-active watch, set then,
// fires at the next input. GNOME's compositor offers no idle notifications to
// Wayland clients; this is what its own session programs use. A show's end
// clears the spell: only the idle watch firing again, after the user's next
// input and TIME, starts the next one.
#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <memory>
#include <string>

#include "hosts/linux_idle/idle_source.h"

namespace noctiva {

class MutterIdleSource : public IdleSource {
 public:
  // Null, with `why` set, when mutter's idle monitor does not answer on `bus`.
  static std::unique_ptr<MutterIdleSource> Connect(sd_bus* bus, int seconds, std::string& why);
  ~MutterIdleSource() override;

  std::string Name() const override { return "mutter's idle monitor"; }
  bool BeforeWait() override { return !lost_; }
  bool AfterWait(short) override { return !lost_; }
  bool Idle() override { return idle_; }
  bool UserReturned() override { return returned_; }
  std::optional<long> IdleMilliseconds() override;
  void ShowStarted() override {
    showing_ = true;
    returned_ = false;
  }
  void ShowEnded() override {
    showing_ = false;
    returned_ = false;
    idle_ = false;
  }

 private:
  explicit MutterIdleSource(sd_bus* bus) : bus_(sd_bus_ref(bus)) {}
  static int OnWatchFired(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnActiveWatchAdded(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnOwnerChanged(sd_bus_message* message, void* self, sd_bus_error* error);

  sd_bus* bus_;
  sd_bus_slot* fired_ = nullptr;
  sd_bus_slot* owner_ = nullptr;
  std::uint32_t idleWatch_ = 0;
  std::uint32_t activeWatch_ = 0;
  bool idle_ = false;
  bool showing_ = false;
  bool returned_ = false;  // input since the show started
  bool lost_ = false;
};

}  // namespace noctiva
