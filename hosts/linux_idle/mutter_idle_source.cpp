/*
 * Reports idleness on GNOME through mutter's idle monitor on the session bus. Connect listens
 * first, then adds an idle watch of TIME and checks whether the user is already idle that long.
 * When the idle watch fires, OnWatchFired sets idle_ and asks for a user-active watch, whose id
 * OnActiveWatchAdded stores. When that watch fires, idle_ drops and returned_ records input made
 * during a show. OnOwnerChanged sets lost_ once the monitor's name has no owner, and the
 * destructor then skips removing the idle watch.
 */
#include "hosts/linux_idle/mutter_idle_source.h"

namespace noctiva {
namespace {

constexpr const char* kName = "org.gnome.Mutter.IdleMonitor";
constexpr const char* kPath = "/org/gnome/Mutter/IdleMonitor/Core";
constexpr const char* kInterface = "org.gnome.Mutter.IdleMonitor";

}  // namespace

std::unique_ptr<MutterIdleSource> MutterIdleSource::Connect(sd_bus* bus, int seconds,
                                                            std::string& why) {
  // why is set before any return, so every null return carries it.
  why = "mutter's idle monitor does not answer on the session bus";
  if (bus == nullptr) return nullptr;
  std::unique_ptr<MutterIdleSource> source(new MutterIdleSource(bus));
  // Listening first, so that no firing is missed.
  sd_bus_match_signal(bus, &source->fired_, kName, kPath, kInterface, "WatchFired",
                      &MutterIdleSource::OnWatchFired, source.get());
  sd_bus_match_signal(bus, &source->owner_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                      "org.freedesktop.DBus", "NameOwnerChanged", &MutterIdleSource::OnOwnerChanged,
                      source.get());
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  // Widened before multiplying so that large settings cannot overflow: 300 s gives 300000 ms.
  const std::uint64_t milliseconds = static_cast<std::uint64_t>(seconds) * 1000;
  const bool added = sd_bus_call_method(bus, kName, kPath, kInterface, "AddIdleWatch", &error,
                                        &reply, "t", milliseconds) >= 0 &&
                     sd_bus_message_read(reply, "u", &source->idleWatch_) >= 0;
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  // The destructor runs here and releases both matches; idleWatch_ is 0 when the call failed, so
  // no RemoveWatch is sent.
  if (!added) return nullptr;
  // Idle already: the watch fires only when the spell reaches TIME afresh.
  std::uint64_t idleTime = 0;
  // The first reply has been released; error was freed, so it can be used again.
  reply = nullptr;
  if (sd_bus_call_method(bus, kName, kPath, kInterface, "GetIdletime", &error, &reply, "") >= 0 &&
      sd_bus_message_read(reply, "t", &idleTime) >= 0 && idleTime >= milliseconds) {
    source->idle_ = true;
    sd_bus_call_method_async(bus, nullptr, kName, kPath, kInterface, "AddUserActiveWatch",
                             &MutterIdleSource::OnActiveWatchAdded, source.get(), "");
  }
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  return source;
}

MutterIdleSource::~MutterIdleSource() {
  sd_bus_slot_unref(fired_);
  sd_bus_slot_unref(owner_);
  // RemoveWatch is sent only while the monitor is still on the bus and a watch was added.
  if (!lost_ && idleWatch_ != 0) {
    sd_bus_call_method_async(bus_, nullptr, kName, kPath, kInterface, "RemoveWatch", nullptr,
                             nullptr, "u", idleWatch_);
  }
  sd_bus_unref(bus_);
}

int MutterIdleSource::OnWatchFired(sd_bus_message* message, void* self, sd_bus_error*) {
  auto* source = static_cast<MutterIdleSource*>(self);
  std::uint32_t id = 0;
  if (sd_bus_message_read(message, "u", &id) < 0) return 0;
  if (id == source->idleWatch_) {
    source->idle_ = true;
    // The user-active watch fires once, at the next input.
    sd_bus_call_method_async(source->bus_, nullptr, kName, kPath, kInterface, "AddUserActiveWatch",
                             &MutterIdleSource::OnActiveWatchAdded, source, "");
  } else if (id != 0 && id == source->activeWatch_) {
    source->idle_ = false;
    // Input with no show running only ends idleness; it marks a return only during a show.
    source->returned_ = source->showing_;
    // The watch fires once, so its id is forgotten.
    source->activeWatch_ = 0;
  }
  return 0;
}

std::optional<long> MutterIdleSource::IdleMilliseconds() {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  std::uint64_t idleTime = 0;
  std::optional<long> idle;
  if (sd_bus_call_method(bus_, kName, kPath, kInterface, "GetIdletime", &error, &reply, "") >= 0 &&
      sd_bus_message_read(reply, "t", &idleTime) >= 0) {
    idle = static_cast<long>(idleTime);
  }
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  return idle;
}

int MutterIdleSource::OnActiveWatchAdded(sd_bus_message* message, void* self, sd_bus_error*) {
  auto* source = static_cast<MutterIdleSource*>(self);
  std::uint32_t id = 0;
  // An error reply leaves activeWatch_ at 0.
  if (sd_bus_message_is_method_error(message, nullptr) == 0 &&
      sd_bus_message_read(message, "u", &id) >= 0) {
    source->activeWatch_ = id;
  }
  return 0;
}

int MutterIdleSource::OnOwnerChanged(sd_bus_message* message, void* self, sd_bus_error*) {
  auto* source = static_cast<MutterIdleSource*>(self);
  const char* name = nullptr;
  const char* oldOwner = nullptr;
  const char* newOwner = nullptr;
  if (sd_bus_message_read(message, "sss", &name, &oldOwner, &newOwner) >= 0 && name != nullptr &&
      newOwner != nullptr && std::string(name) == kName && *newOwner == '\0') {
    source->lost_ = true;
  }
  return 0;
}

}  // namespace noctiva
