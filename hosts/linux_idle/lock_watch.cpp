/*
 * Answers whether a lock screen is up by asking logind's session and the desktop's screen-saver
 * services over D-Bus, and keeps logind's Lock signal as a flag for the loop to take. The
 * constructor opens the system bus, finds the session's own object path and adds signal matches;
 * their callbacks only wake the loop (OnChange) or set lockRequested_ (OnLock). Locked asks each
 * source in turn, logind's LockedHint first, and stops at the first yes, while TakeLockRequest
 * reads and clears the flag. After DropSystemBus, Locked asks only the session bus and LockSession
 * does nothing.
 */
#include "hosts/linux_idle/lock_watch.h"

#include <unistd.h>

#include <iterator>

namespace noctiva {
namespace {

constexpr const char* kLogin = "org.freedesktop.login1";
constexpr const char* kSession = "org.freedesktop.login1.Session";
// The caller's own session, or the user's graphical one.
constexpr const char* kAutoSession = "/org/freedesktop/login1/session/auto";

// A boolean a method returns, or one property; false when the call fails. A
// service that is not running is not started for the question.
bool Ask(sd_bus* bus, const char* destination, const char* path, const char* interface,
         const char* member, const char* property = nullptr) {
  // answer stays 0 unless building, sending and reading the call all succeed, so any failure reads
  // as "not locked".
  sd_bus_message* call = nullptr;
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  int answer = 0;
  // A property is read through org.freedesktop.DBus.Properties.Get with (interface, property), and
  // its reply wraps the boolean in a variant; a method is called with no arguments and answers a
  // plain boolean.
  const bool asked =
      property != nullptr
          ? sd_bus_message_new_method_call(bus, &call, destination, path,
                                           "org.freedesktop.DBus.Properties", "Get") >= 0 &&
                sd_bus_message_append(call, "ss", interface, property) >= 0
          : sd_bus_message_new_method_call(bus, &call, destination, path, interface, member) >= 0;
  if (asked && sd_bus_message_set_auto_start(call, 0) >= 0 &&
      sd_bus_call(bus, call, 0, &error, &reply) >= 0) {
    const int read = property != nullptr ? sd_bus_message_read(reply, "v", "b", &answer)
                                         : sd_bus_message_read(reply, "b", &answer);
    // A failed read counts as false, whatever it left in answer.
    if (read < 0) answer = 0;
  }
  // The sd-bus unref and free functions accept null, so every path releases the same way,
  // including a call that was never built.
  sd_bus_message_unref(reply);
  sd_bus_message_unref(call);
  sd_bus_error_free(&error);
  return answer != 0;
}

// The object path logind's manager answers `method` with; empty when it fails.
template <typename Argument>
std::string SessionPath(sd_bus* system, const char* method, const char* type, Argument argument) {
  sd_bus_error error = SD_BUS_ERROR_NULL;
  sd_bus_message* reply = nullptr;
  const char* path = nullptr;
  std::string found;
  // `type` and `argument` are the method's one argument: "s" with "auto", or "u" with a process
  // id.
  if (sd_bus_call_method(system, kLogin, "/org/freedesktop/login1",
                         "org.freedesktop.login1.Manager", method, &error, &reply, type,
                         argument) >= 0 &&
      sd_bus_message_read(reply, "o", &path) >= 0) {
    // The path is copied here because the string read belongs to the reply, which is released
    // below.
    found = path;
  }
  sd_bus_message_unref(reply);
  sd_bus_error_free(&error);
  return found;
}

}  // namespace

// The session bus is referenced so that it outlives every session-bus match, and it is released in
// the destructor.
LockWatch::LockWatch(sd_bus* sessionBus, bool askDesktopSaver)
    : session_(sessionBus != nullptr ? sd_bus_ref(sessionBus) : nullptr),
      askDesktopSaver_(askDesktopSaver) {
  if (sd_bus_open_system(&system_) < 0) {
    system_ = nullptr;
  } else {
    // Two seconds, in microseconds, for each method call, so a stalled logind holds up one
    // question for at most that long.
    sd_bus_set_method_call_timeout(system_, 2'000'000);
    // Signals come from the session's own path, not the "auto" alias: asked
    // by that name, else by the launcher's process, as lockers ask.
    sessionPath_ = SessionPath(system_, "GetSession", "s", "auto");
    if (sessionPath_.empty()) sessionPath_ = SessionPath(system_, "GetSessionByPID", "u", getpid());
    if (sessionPath_.empty()) sessionPath_ = kAutoSession;
    // Slots 0 and 1 are the system-bus matches and 2 and 3 the session-bus ones; DropSystemBus
    // releases only the first two.
    sd_bus_match_signal(system_, &watches_[0], kLogin, sessionPath_.c_str(), kSession, "Lock",
                        &LockWatch::OnLock, this);
    sd_bus_match_signal(system_, &watches_[1], kLogin, sessionPath_.c_str(),
                        "org.freedesktop.DBus.Properties", "PropertiesChanged",
                        &LockWatch::OnChange, this);
  }
  if (session_ != nullptr) {
    sd_bus_match_signal(session_, &watches_[2], "org.gnome.ScreenSaver", "/org/gnome/ScreenSaver",
                        "org.gnome.ScreenSaver", "ActiveChanged", &LockWatch::OnChange, this);
    if (askDesktopSaver_) {
      sd_bus_match_signal(session_, &watches_[3], "org.freedesktop.ScreenSaver", nullptr,
                          "org.freedesktop.ScreenSaver", "ActiveChanged", &LockWatch::OnChange,
                          this);
    }
  }
}

LockWatch::~LockWatch() {
  // The slots go before their buses; unset entries are null.
  for (sd_bus_slot* slot : watches_) sd_bus_slot_unref(slot);
  sd_bus_flush_close_unref(system_);
  sd_bus_unref(session_);
}

void LockWatch::DropSystemBus() {
  // The unref calls return null, so the fields are cleared and the destructor later releases
  // nothing twice.
  for (std::size_t i = 0; i < 2; ++i) watches_[i] = sd_bus_slot_unref(watches_[i]);
  system_ = sd_bus_flush_close_unref(system_);
}

int LockWatch::OnLock(sd_bus_message*, void* self, sd_bus_error*) {
  static_cast<LockWatch*>(self)->lockRequested_ = true;
  return 0;
}

// Nothing to record: the message has woken the loop, which asks again.
int LockWatch::OnChange(sd_bus_message*, void*, sd_bus_error*) { return 0; }

// why is written only when the answer is yes.
bool LockWatch::Locked(std::string& why) {
  if (system_ != nullptr &&
      Ask(system_, kLogin, sessionPath_.c_str(), kSession, nullptr, "LockedHint")) {
    why = "the session is locked";
    return true;
  }
  if (session_ == nullptr) return false;
  if (Ask(session_, "org.gnome.ScreenSaver", "/org/gnome/ScreenSaver", "org.gnome.ScreenSaver",
          "GetActive")) {
    why = "GNOME's lock screen is up";
    return true;
  }
  if (askDesktopSaver_ && Ask(session_, "org.freedesktop.ScreenSaver", "/ScreenSaver",
                              "org.freedesktop.ScreenSaver", "GetActive")) {
    why = "the desktop's screen saver is active";
    return true;
  }
  return false;
}

// Read and cleared together, so one Lock signal leads to one action.
bool LockWatch::TakeLockRequest() {
  const bool requested = lockRequested_;
  lockRequested_ = false;
  return requested;
}

// Sent without waiting or a reply callback, so the loop is not held up by logind.
void LockWatch::LockSession() {
  if (system_ == nullptr) return;
  sd_bus_call_method_async(system_, nullptr, kLogin, sessionPath_.c_str(), kSession, "Lock",
                           nullptr, nullptr, "");
}

}  // namespace noctiva
