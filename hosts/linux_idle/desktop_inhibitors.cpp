/*
 * Asks the session bus whether GNOME's session manager or the freedesktop power manager holds
 * idleness off. It also subscribes to their change signals, so each change wakes the launcher's
 * loop, which then calls Inhibited again. The object keeps its own bus reference and three match
 * slots until it is destroyed.
 */
#include "hosts/linux_idle/desktop_inhibitors.h"

namespace noctiva {
namespace {

// GNOME's inhibit flag for "the session should not be marked idle".
constexpr unsigned kInhibitIdle = 8;

// A boolean a method returns; false when the call fails.
bool AskBoolean(sd_bus* bus, const char* destination, const char* path, const char* interface,
                const char* member, const char* types, unsigned argument) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  // With `types` null the method is called with no arguments. A failed call leaves `reply` null
  // and `answer` 0, so a missing or silent service counts as not inhibiting.
  const int called = types != nullptr ? sd_bus_call_method(bus, destination, path, interface,
                                                           member, &error, &reply, types, argument)
                                      : sd_bus_call_method(bus, destination, path, interface,
                                                           member, &error, &reply, "");
  int answer = 0;
  // A reply that holds no boolean also counts as false.
  if (called >= 0 && sd_bus_message_read(reply, "b", &answer) < 0) answer = 0;
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  return answer != 0;
}

}  // namespace

// Takes its own reference on the bus, so the caller's reference and this one are dropped
// separately; `this` is passed as userdata, but OnChange ignores it.
DesktopInhibitors::DesktopInhibitors(sd_bus* sessionBus) : bus_(sd_bus_ref(sessionBus)) {
  const char* session = "org.gnome.SessionManager";
  sd_bus_match_signal(bus_, &watches_[0], session, "/org/gnome/SessionManager", session,
                      "InhibitorAdded", &DesktopInhibitors::OnChange, this);
  sd_bus_match_signal(bus_, &watches_[1], session, "/org/gnome/SessionManager", session,
                      "InhibitorRemoved", &DesktopInhibitors::OnChange, this);
  sd_bus_match_signal(bus_, &watches_[2], "org.freedesktop.PowerManagement",
                      "/org/freedesktop/PowerManagement/Inhibit",
                      "org.freedesktop.PowerManagement.Inhibit", "HasInhibitChanged",
                      &DesktopInhibitors::OnChange, this);
}

DesktopInhibitors::~DesktopInhibitors() {
  // The slots are dropped first, so the matches go before this object's bus reference does.
  for (sd_bus_slot* slot : watches_) sd_bus_slot_unref(slot);
  sd_bus_unref(bus_);
}

// Nothing to record: the message has woken the loop, which asks again.
int DesktopInhibitors::OnChange(sd_bus_message*, void*, sd_bus_error*) { return 0; }

bool DesktopInhibitors::Inhibited(bool askPowerManager, std::string& why) {
  if (AskBoolean(bus_, "org.gnome.SessionManager", "/org/gnome/SessionManager",
                 "org.gnome.SessionManager", "IsInhibited", "u", kInhibitIdle)) {
    why = "GNOME's session manager has an idle inhibitor";
    return true;
  }
  // GNOME is asked first, so `why` names it when both hold idleness off.
  if (askPowerManager &&
      AskBoolean(bus_, "org.freedesktop.PowerManagement",
                 "/org/freedesktop/PowerManagement/Inhibit",
                 "org.freedesktop.PowerManagement.Inhibit", "HasInhibit", nullptr, 0)) {
    why = "the desktop's screen saver is inhibited";
    return true;
  }
  return false;
}

}  // namespace noctiva
