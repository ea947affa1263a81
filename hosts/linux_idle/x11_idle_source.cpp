#include "hosts/linux_idle/x11_idle_source.h"

#include <xcb/res.h>
#include <xcb/screensaver.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace noctiva {
namespace {

// Input in the first moments of a show is the tail of what came before it
// (the key that ran `xset s activate`, the launcher's own reset).
constexpr auto kQuietStart = std::chrono::milliseconds(1000);
// The server's saver time while a show plays: the longest it takes (seconds in
// 16 signed bits), so that its blanking does not come; one the user sets in
// the meantime, `xset s off` too, differs from it and is kept.
constexpr std::int16_t kShowSaverTime = 32767;
// How often a launcher held off by the server's saver being off or suspended
// looks again: neither tells when it ends.
constexpr long kRecheckHeldMilliseconds = 5000;

std::int64_t Value(xcb_sync_int64_t value) {
  return (static_cast<std::int64_t>(value.hi) << 32) | value.lo;
}

xcb_sync_int64_t SyncValue(std::int64_t value) {
  return {static_cast<std::int32_t>(value >> 32), static_cast<std::uint32_t>(value & 0xffffffff)};
}

}  // namespace

std::unique_ptr<X11IdleSource> X11IdleSource::Connect(int seconds, std::string& why) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    why = "DISPLAY is not set";
    return nullptr;
  }
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(connection) != 0) {
    xcb_disconnect(connection);
    why = std::string("no X server answers on ") + display;
    return nullptr;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  std::unique_ptr<X11IdleSource> source(new X11IdleSource(connection, screens.data->root, seconds));
  if (!source->Open(why)) {
    why = std::string("the X server on ") + display + " " + why;
    return nullptr;
  }
  return source;
}

X11IdleSource::X11IdleSource(xcb_connection_t* connection, xcb_window_t root, int seconds)
    : connection_(connection), root_(root), seconds_(seconds) {}

bool X11IdleSource::Open(std::string& why) {
  const xcb_query_extension_reply_t* sync = xcb_get_extension_data(connection_, &xcb_sync_id);
  if (sync == nullptr || sync->present == 0) {
    why = "has no SYNC extension";
    return false;
  }
  syncEvent_ = sync->first_event;
  std::free(xcb_sync_initialize_reply(
      connection_, xcb_sync_initialize(connection_, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION),
      nullptr));
  xcb_sync_list_system_counters_reply_t* counters = xcb_sync_list_system_counters_reply(
      connection_, xcb_sync_list_system_counters(connection_), nullptr);
  if (counters != nullptr) {
    // Read by hand: each entry is padded to four bytes, which libxcb's own
    // iterator steps over wrongly.
    const auto* at = reinterpret_cast<const std::uint8_t*>(
        xcb_sync_list_system_counters_counters_iterator(counters).data);
    const std::uint8_t* end = reinterpret_cast<const std::uint8_t*>(counters + 1) +
                              static_cast<std::size_t>(counters->length) * 4;
    // On the wire: the counter (4 bytes), its resolution (8), the name's
    // length (2), the name.
    constexpr std::size_t kHead = 14;
    for (std::uint32_t i = 0; i < counters->counters_len && at + kHead <= end; ++i) {
      xcb_sync_counter_t counter = 0;
      std::uint16_t length = 0;
      std::memcpy(&counter, at, sizeof counter);
      std::memcpy(&length, at + 12, sizeof length);
      if (at + kHead + length > end) break;
      if (std::string(reinterpret_cast<const char*>(at + kHead), length) == "IDLETIME") {
        idleTime_ = counter;
      }
      at += (kHead + length + 3) & ~std::size_t{3};
    }
  }
  std::free(counters);
  if (idleTime_ == 0) {
    why = "has no IDLETIME counter";
    return false;
  }
  // Two alarms on the idle time: reaching TIME, and falling back under 1 ms at
  // the next input. Transitions with no delta stay armed for every crossing.
  const auto alarm = [this](xcb_sync_alarm_t id, std::int64_t at, std::uint32_t test) {
    xcb_sync_create_alarm_value_list_t values{};
    values.counter = idleTime_;
    values.valueType = XCB_SYNC_VALUETYPE_ABSOLUTE;
    values.value = SyncValue(at);
    values.testType = test;
    values.delta = SyncValue(0);
    values.events = 1;
    xcb_sync_create_alarm_aux(connection_, id,
                              XCB_SYNC_CA_COUNTER | XCB_SYNC_CA_VALUE_TYPE | XCB_SYNC_CA_VALUE |
                                  XCB_SYNC_CA_TEST_TYPE | XCB_SYNC_CA_DELTA | XCB_SYNC_CA_EVENTS,
                              &values);
  };
  idleAlarm_ = xcb_generate_id(connection_);
  alarm(idleAlarm_, static_cast<std::int64_t>(seconds_) * 1000,
        XCB_SYNC_TESTTYPE_POSITIVE_TRANSITION);
  activeAlarm_ = xcb_generate_id(connection_);
  alarm(activeAlarm_, 1, XCB_SYNC_TESTTYPE_NEGATIVE_TRANSITION);
  // `xset s activate` turns the server's saver on by force: a request for the show now.
  const xcb_query_extension_reply_t* saver =
      xcb_get_extension_data(connection_, &xcb_screensaver_id);
  if (saver != nullptr && saver->present != 0) {
    saverEvent_ = saver->first_event;
    xcb_screensaver_select_input(connection_, root_, XCB_SCREENSAVER_EVENT_NOTIFY_MASK);
  }
  // Idle already: the spell is there without a crossing to come.
  const std::optional<long> idle = IdleMilliseconds();
  idle_ = idle && *idle >= static_cast<long>(seconds_) * 1000;
  return xcb_connection_has_error(connection_) == 0;
}

X11IdleSource::~X11IdleSource() {
  if (xcb_connection_has_error(connection_) == 0) {
    RestoreSaverTime();
    if (idleAlarm_ != 0) xcb_sync_destroy_alarm(connection_, idleAlarm_);
    if (activeAlarm_ != 0) xcb_sync_destroy_alarm(connection_, activeAlarm_);
    // A round trip: the server has done all of it before the launcher is gone.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  }
  xcb_disconnect(connection_);
}

int X11IdleSource::Descriptor() const { return xcb_get_file_descriptor(connection_); }

bool X11IdleSource::BeforeWait() {
  xcb_flush(connection_);
  return xcb_connection_has_error(connection_) == 0;
}

bool X11IdleSource::AfterWait(short) {
  HandleEvents();
  return xcb_connection_has_error(connection_) == 0;
}

void X11IdleSource::HandleEvents() {
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    const std::uint8_t type = event->response_type & 0x7f;
    if (type == syncEvent_ + XCB_SYNC_ALARM_NOTIFY) {
      const auto* notify = reinterpret_cast<xcb_sync_alarm_notify_event_t*>(event);
      if (notify->alarm == idleAlarm_) {
        idle_ = true;
      } else if (notify->alarm == activeAlarm_) {
        idle_ = false;
        if (showing_ && std::chrono::steady_clock::now() - showStart_ >= kQuietStart) {
          returned_ = true;
        }
      }
    } else if (saverEvent_ != 0 && type == saverEvent_ + XCB_SCREENSAVER_NOTIFY) {
      const auto* notify = reinterpret_cast<xcb_screensaver_notify_event_t*>(event);
      if (notify->forced != 0 && notify->state == XCB_SCREENSAVER_STATE_ON) activate_ = true;
    }
    std::free(event);
  }
}

std::optional<long> X11IdleSource::IdleMilliseconds() {
  xcb_sync_query_counter_reply_t* reply = xcb_sync_query_counter_reply(
      connection_, xcb_sync_query_counter(connection_, idleTime_), nullptr);
  if (reply == nullptr) return std::nullopt;
  const long idle = static_cast<long>(Value(reply->counter_value));
  std::free(reply);
  return idle;
}

bool X11IdleSource::SaverSuspended() {
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection_, xcb_intern_atom(connection_, 0, std::strlen("SaverSuspend"), "SaverSuspend"),
      nullptr);
  const xcb_atom_t suspension = atom != nullptr ? atom->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(atom);
  xcb_res_query_clients_reply_t* clients =
      xcb_res_query_clients_reply(connection_, xcb_res_query_clients(connection_), nullptr);
  if (clients == nullptr || suspension == XCB_ATOM_NONE) {
    std::free(clients);
    return false;
  }
  // Every client's question first, then every answer: one wait, not one per client.
  std::vector<xcb_res_query_client_resources_cookie_t> asked;
  for (xcb_res_client_iterator_t it = xcb_res_query_clients_clients_iterator(clients); it.rem > 0;
       xcb_res_client_next(&it)) {
    asked.push_back(xcb_res_query_client_resources(connection_, it.data->resource_base));
  }
  std::free(clients);
  bool suspended = false;
  for (const xcb_res_query_client_resources_cookie_t cookie : asked) {
    xcb_res_query_client_resources_reply_t* resources =
        xcb_res_query_client_resources_reply(connection_, cookie, nullptr);
    if (resources == nullptr) continue;
    for (xcb_res_type_iterator_t it = xcb_res_query_client_resources_types_iterator(resources);
         it.rem > 0; xcb_res_type_next(&it)) {
      if (it.data->resource_type == suspension && it.data->count > 0) suspended = true;
    }
    std::free(resources);
  }
  return suspended;
}

bool X11IdleSource::Inhibited(std::string& why) {
  recheck_ = 0;
  xcb_get_screen_saver_reply_t* saver =
      xcb_get_screen_saver_reply(connection_, xcb_get_screen_saver(connection_), nullptr);
  const bool off = saver != nullptr && saver->timeout == 0;
  std::free(saver);
  if (off) {
    why = "the X server's screen saver is off (xset s off)";
  } else if (SaverSuspended()) {
    why = "a program holds the X server's screen saver suspended";
  } else {
    return false;
  }
  recheck_ = kRecheckHeldMilliseconds;
  return true;
}

bool X11IdleSource::Locked(std::string& why) {
  // Lockers hold the keyboard grab for as long as they are up: the launcher's
  // own grab, let go at once, fails then.
  xcb_grab_keyboard_reply_t* grab =
      xcb_grab_keyboard_reply(connection_,
                              xcb_grab_keyboard(connection_, 0, root_, XCB_CURRENT_TIME,
                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC),
                              nullptr);
  const std::uint8_t status =
      grab != nullptr ? grab->status : std::uint8_t{XCB_GRAB_STATUS_SUCCESS};
  std::free(grab);
  if (status == XCB_GRAB_STATUS_SUCCESS) {
    xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
    return false;
  }
  if (status != XCB_GRAB_STATUS_ALREADY_GRABBED && status != XCB_GRAB_STATUS_FROZEN) return false;
  why = "another program holds the keyboard, as a screen locker does";
  return true;
}

bool X11IdleSource::TakeActivateRequest() {
  if (!activate_) return false;
  activate_ = false;
  // The server's own saver off again, under the show.
  ResetIdle();
  return true;
}

bool X11IdleSource::ResetIdle() {
  xcb_force_screen_saver(connection_, XCB_SCREEN_SAVER_RESET);
  xcb_flush(connection_);
  idle_ = false;
  return true;
}

void X11IdleSource::ShowStarted() {
  showing_ = true;
  returned_ = false;
  showStart_ = std::chrono::steady_clock::now();
  // The server's blanking would hide the show: off while it plays. DPMS
  // keeps its own times, counted from the last input.
  xcb_get_screen_saver_reply_t* saver =
      xcb_get_screen_saver_reply(connection_, xcb_get_screen_saver(connection_), nullptr);
  if (saver != nullptr && saver->timeout != 0 && saver->timeout != kShowSaverTime) {
    savedSaverTime_ = saver->timeout;
    xcb_set_screen_saver(connection_, kShowSaverTime, static_cast<std::int16_t>(saver->interval),
                         saver->prefer_blanking, saver->allow_exposures);
    xcb_flush(connection_);
  }
  std::free(saver);
}

void X11IdleSource::ShowEnded() {
  showing_ = false;
  returned_ = false;
  // The next show needs a spell that begins after this one.
  idle_ = false;
  RestoreSaverTime();
}

void X11IdleSource::RestoreSaverTime() {
  if (savedSaverTime_ == 0) return;
  xcb_get_screen_saver_reply_t* saver =
      xcb_get_screen_saver_reply(connection_, xcb_get_screen_saver(connection_), nullptr);
  // Someone who set a time of their own while the show played keeps it.
  if (saver != nullptr && saver->timeout == kShowSaverTime) {
    xcb_set_screen_saver(connection_, static_cast<std::int16_t>(savedSaverTime_),
                         static_cast<std::int16_t>(saver->interval), saver->prefer_blanking,
                         saver->allow_exposures);
    xcb_flush(connection_);
  }
  std::free(saver);
  savedSaverTime_ = 0;
}

}  // namespace noctiva
