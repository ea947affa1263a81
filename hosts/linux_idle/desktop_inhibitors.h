// What the desktop says against starting the show, asked just before it would
// start:
// - GNOME's session manager (org.gnome.SessionManager): an inhibitor with the
//   idle flag (IsInhibited(8)), as GNOME's players and presenters take; its
//   InhibitorAdded and InhibitorRemoved signals wake the launcher to look again;
// - a desktop's own org.freedesktop.ScreenSaver (KDE Plasma's), through its
//   power manager's HasInhibit, when the launcher does not own that name.
// A service that is not there, or does not answer, holds nothing off.
#pragma once

#include <systemd/sd-bus.h>

#include <string>

namespace noctiva {

class DesktopInhibitors {
 public:
  // Listens on `sessionBus` for inhibitors coming and going: the signals wake
  // the launcher's loop, which then asks again.
  explicit DesktopInhibitors(sd_bus* sessionBus);
  ~DesktopInhibitors();
  DesktopInhibitors(const DesktopInhibitors&) = delete;
  DesktopInhibitors& operator=(const DesktopInhibitors&) = delete;

  // True when one holds the show off; `why` then says which. The power
  // manager is asked only when `askPowerManager`.
  bool Inhibited(bool askPowerManager, std::string& why);

 private:
  static int OnChange(sd_bus_message* message, void* self, sd_bus_error* error);

  sd_bus* bus_;
  sd_bus_slot* watches_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace noctiva
