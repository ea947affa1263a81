/*
 * Serves org.freedesktop.ScreenSaver on the session bus for the launcher. The constructor exports
 * one method table at both object paths, watches NameOwnerChanged and asks for the name without
 * queuing. Inhibit and UnInhibit keep a map of inhibits keyed by cookie; the other methods go to
 * the launcher's hooks, and the replies of the questions are what those hooks answer. An inhibit
 * ends on UnInhibit or when its sender's unique name leaves the bus. ActiveChanged goes out only
 * while the launcher owns the name.
 */
#include "hosts/linux_idle/screensaver_service.h"

#include <iterator>

namespace noctiva {
namespace {

constexpr const char* kName = "org.freedesktop.ScreenSaver";
constexpr const char* kInterface = "org.freedesktop.ScreenSaver";
// Programs call either path.
constexpr const char* kPaths[] = {"/org/freedesktop/ScreenSaver", "/ScreenSaver"};

}  // namespace

ScreenSaverService::ScreenSaverService(sd_bus* bus, Hooks hooks)
    : bus_(sd_bus_ref(bus)), hooks_(std::move(hooks)) {
  // One static table serves both paths; `this`, given as userdata, reaches each handler as `self`.
  // SD_BUS_VTABLE_UNPRIVILEGED lets callers without special privileges call these methods.
  static const sd_bus_vtable kTable[] = {
      SD_BUS_VTABLE_START(0),
      SD_BUS_METHOD("Inhibit", "ss", "u", &ScreenSaverService::OnInhibit,
                    SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("UnInhibit", "u", "", &ScreenSaverService::OnUnInhibit,
                    SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("SimulateUserActivity", "", "", &ScreenSaverService::OnSimulateUserActivity,
                    SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("SetActive", "b", "b", &ScreenSaverService::OnSetActive,
                    SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("Lock", "", "", &ScreenSaverService::OnLock, SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("GetActive", "", "b", &ScreenSaverService::OnGetActive,
                    SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("GetActiveTime", "", "u", &ScreenSaverService::OnGetActiveTime,
                    SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_METHOD("GetSessionIdleTime", "", "u", &ScreenSaverService::OnGetSessionIdleTime,
                    SD_BUS_VTABLE_UNPRIVILEGED),
      SD_BUS_SIGNAL("ActiveChanged", "b", 0),
      SD_BUS_VTABLE_END,
  };
  for (std::size_t i = 0; i < std::size(kPaths); ++i) {
    // objects_[i] keeps the registration for kPaths[i], two of each.
    sd_bus_add_object_vtable(bus_, &objects_[i], kPaths[i], kInterface, kTable, this);
  }
  // Callers that leave the bus take their inhibits with them.
  sd_bus_match_signal(bus_, &nameWatch_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                      "org.freedesktop.DBus", "NameOwnerChanged",
                      &ScreenSaverService::OnNameOwnerChanged, this);
  // Not queued behind a desktop's own service: that one answers instead.
  owned_ = sd_bus_request_name(bus_, kName, 0) >= 0;
}

ScreenSaverService::~ScreenSaverService() {
  // The slots are released before the bus reference they were made on.
  for (sd_bus_slot* slot : objects_) sd_bus_slot_unref(slot);
  sd_bus_slot_unref(nameWatch_);
  sd_bus_unref(bus_);
}

bool ScreenSaverService::Inhibited(std::string& why) const {
  if (inhibits_.empty()) return false;
  // The map is ordered by cookie, so the lowest cookie held names the inhibit: with cookies 3 and
  // 7 held, why names 3's application.
  const Inhibit& first = inhibits_.begin()->second;
  why = first.application + " inhibits the screen saver (" + first.reason + ")";
  return true;
}

void ScreenSaverService::EmitActiveChanged(bool active) {
  // Without the name, nothing is sent; otherwise the signal goes out on both paths, since
  // listeners may watch either one.
  if (!owned_) return;
  for (const char* path : kPaths) {
    sd_bus_emit_signal(bus_, path, kInterface, "ActiveChanged", "b", active ? 1 : 0);
  }
}

int ScreenSaverService::OnInhibit(sd_bus_message* message, void* self, sd_bus_error*) {
  auto* service = static_cast<ScreenSaverService*>(self);
  const char* application = nullptr;
  const char* reason = nullptr;
  const int read = sd_bus_message_read(message, "ss", &application, &reason);
  // A negative return lets sd-bus answer the caller with an error.
  if (read < 0) return read;
  const char* sender = sd_bus_message_get_sender(message);
  // Post-increment: the first caller gets 1, the next 2.
  const std::uint32_t cookie = service->nextCookie_++;
  // An unknown sender is stored as empty, and such an inhibit ends only by UnInhibit, since the
  // name watch matches names that start with ':'.
  service->inhibits_[cookie] = {sender != nullptr ? sender : "", application, reason};
  return sd_bus_reply_method_return(message, "u", cookie);
}

int ScreenSaverService::OnUnInhibit(sd_bus_message* message, void* self, sd_bus_error*) {
  auto* service = static_cast<ScreenSaverService*>(self);
  std::uint32_t cookie = 0;
  const int read = sd_bus_message_read(message, "u", &cookie);
  if (read < 0) return read;
  // An unknown cookie (one already ended) changes nothing.
  service->inhibits_.erase(cookie);
  return sd_bus_reply_method_return(message, "");
}

int ScreenSaverService::OnSimulateUserActivity(sd_bus_message* message, void* self, sd_bus_error*) {
  // Run during bus dispatch; the hook only records the request, and the loop acts on it later.
  static_cast<ScreenSaverService*>(self)->hooks_.userActivity();
  return sd_bus_reply_method_return(message, "");
}

int ScreenSaverService::OnSetActive(sd_bus_message* message, void* self, sd_bus_error*) {
  int active = 0;
  const int read = sd_bus_message_read(message, "b", &active);
  if (read < 0) return read;
  static_cast<ScreenSaverService*>(self)->hooks_.setActive(active != 0);
  // The reply is always true, whichever way the request went.
  return sd_bus_reply_method_return(message, "b", 1);
}

int ScreenSaverService::OnLock(sd_bus_message* message, void* self, sd_bus_error*) {
  static_cast<ScreenSaverService*>(self)->hooks_.lock();
  return sd_bus_reply_method_return(message, "");
}

int ScreenSaverService::OnGetActiveTime(sd_bus_message* message, void* self, sd_bus_error*) {
  // The hook's count goes out as the bus's unsigned 32-bit "u".
  const unsigned seconds = static_cast<ScreenSaverService*>(self)->hooks_.activeSeconds();
  return sd_bus_reply_method_return(message, "u", seconds);
}

int ScreenSaverService::OnGetSessionIdleTime(sd_bus_message* message, void* self, sd_bus_error*) {
  const unsigned seconds = static_cast<ScreenSaverService*>(self)->hooks_.idleSeconds();
  return sd_bus_reply_method_return(message, "u", seconds);
}

int ScreenSaverService::OnGetActive(sd_bus_message* message, void* self, sd_bus_error*) {
  const bool active = static_cast<ScreenSaverService*>(self)->hooks_.active();
  return sd_bus_reply_method_return(message, "b", active ? 1 : 0);
}

int ScreenSaverService::OnNameOwnerChanged(sd_bus_message* message, void* self, sd_bus_error*) {
  auto* service = static_cast<ScreenSaverService*>(self);
  const char* name = nullptr;
  const char* oldOwner = nullptr;
  const char* newOwner = nullptr;
  if (sd_bus_message_read(message, "sss", &name, &oldOwner, &newOwner) < 0) return 0;
  // Only a unique name (one starting with ':') whose new owner is empty has left the bus;
  // well-known names changing hands are ignored. When ":1.42" leaves, every inhibit it asked for
  // is erased.
  if (newOwner == nullptr || *newOwner != '\0' || name == nullptr || name[0] != ':') return 0;
  std::erase_if(service->inhibits_,
                [name](const auto& inhibit) { return inhibit.second.sender == name; });
  return 0;
}

}  // namespace noctiva
