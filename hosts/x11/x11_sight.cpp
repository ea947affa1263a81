/*
 * Tracks whether the show's window can be seen, from VisibilityNotify, Expose and the DPMS power
 * level, and reports only changes. WatchDpms runs once at start: it reads the current level and
 * picks how to follow it. A DPMS 1.2 server sends InfoNotify events; an older one is asked once a
 * second from OnTick. Both paths feed Update, which compares seen() before and after.
 */
#include "hosts/x11/x11_sight.h"

#include <sys/uio.h>
#include <xcb/dpms.h>
#include <xcb/xcbext.h>

#include <cstdlib>
#include <cstring>

namespace noctiva {
namespace {

constexpr auto kDpmsLookInterval = std::chrono::seconds(1);

// Where an InfoNotify event keeps the level and whether DPMS is enabled.
constexpr std::size_t kInfoNotifyLevel = 16;
constexpr std::size_t kInfoNotifyState = 18;
constexpr std::uint16_t kInfoNotify = 0;

// Asks for DPMS 1.2's InfoNotify events.
void SelectDpmsInfoNotify(xcb_connection_t* connection) {
#ifdef XCB_DPMS_SELECT_INPUT
  xcb_dpms_select_input(connection, XCB_DPMS_EVENT_MASK_INFO_NOTIFY);
#else
  // libxcb-dpms before 1.16 (Debian 12's) lacks the request of DPMS 1.2: sent
  // here as the library sends it, the event mask after the request's header.
  struct {
    std::uint8_t majorOpcode, minorOpcode;
    std::uint16_t length;
    std::uint32_t eventMask;
  } request{0, 0, 0, 1 /* InfoNotify */};
  // xcb_send_request fills in the opcodes and the length itself, and it writes into the two iovec
  // entries before the ones it is given, hence parts + 2.
  static const xcb_protocol_request_t kSelectInput = {2, &xcb_dpms_id, 8, 1};
  iovec parts[4] = {};
  parts[2].iov_base = &request;
  parts[2].iov_len = sizeof request;
  xcb_send_request(connection, 0, parts + 2, &kSelectInput);
#endif
}

// The monitors are on at this level (DPMS disabled leaves them on).
bool MonitorsOn(std::uint16_t level, bool enabled) {
  // For example, enabled at Off gives false, while disabled gives true at any level.
  return !enabled || level == XCB_DPMS_DPMS_MODE_ON;
}

}  // namespace

bool ReadDpmsInfoNotify(const xcb_generic_event_t& event, std::uint8_t dpmsOpcode, bool& on) {
  // The high bit only marks an event sent by another client, so it is masked off before comparing.
  if ((event.response_type & 0x7F) != XCB_GE_GENERIC) return false;
  const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
  // Generic events carry the extension's major opcode, so events of other extensions are turned
  // away here.
  if (generic.extension != dpmsOpcode || generic.event_type != kInfoNotify) return false;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&event);
  std::uint16_t level = 0;
  std::memcpy(&level, bytes + kInfoNotifyLevel, sizeof level);
  on = MonitorsOn(level, bytes[kInfoNotifyState] != 0);
  return true;
}

void WindowSight::WatchDpms(xcb_connection_t* connection, Clock::time_point now) {
  const xcb_query_extension_reply_t* dpms = xcb_get_extension_data(connection, &xcb_dpms_id);
  if (dpms == nullptr || !dpms->present) return;
  const xcb_dpms_get_version_cookie_t versionCookie = xcb_dpms_get_version(connection, 1, 2);
  // Both requests go out before either reply is awaited, so the two answers cost one round trip.
  const xcb_dpms_info_cookie_t infoCookie = xcb_dpms_info(connection);
  xcb_dpms_get_version_reply_t* version =
      xcb_dpms_get_version_reply(connection, versionCookie, nullptr);
  xcb_dpms_info_reply_t* info = xcb_dpms_info_reply(connection, infoCookie, nullptr);
  if (info != nullptr) powered_ = MonitorsOn(info->power_level, info->state != 0);
  const bool notifies = version != nullptr &&
                        (version->server_major_version > 1 || (version->server_major_version == 1 &&
                                                               version->server_minor_version >= 2));
  std::free(version);
  std::free(info);
  // Only a server at 1.2 or newer is asked for events; others are asked once a second from OnTick,
  // which needs the connection kept here.
  if (notifies) {
    SelectDpmsInfoNotify(connection);
    dpmsOpcode_ = dpms->major_opcode;
    dpmsWatch_ = DpmsWatch::events;
  } else {
    connection_ = connection;
    nextLook_ = now + kDpmsLookInterval;
    dpmsWatch_ = DpmsWatch::asking;
  }
}

WindowSight::Change WindowSight::OnEvent(const xcb_generic_event_t& event, xcb_window_t window) {
  switch (event.response_type & 0x7F) {
    case XCB_VISIBILITY_NOTIFY: {
      const auto& visibility = reinterpret_cast<const xcb_visibility_notify_event_t&>(event);
      if (visibility.window != window) return Change::none;
      return Update(visibility.state == XCB_VISIBILITY_FULLY_OBSCURED, powered_);
    }
    case XCB_EXPOSE: {
      const auto& expose = reinterpret_cast<const xcb_expose_event_t&>(event);
      // The last of a series of exposures, while in sight.
      if (expose.window != window || expose.count != 0 || !seen()) return Change::none;
      return Change::exposed;
    }
    default: {
      bool on = true;
      if (dpmsWatch_ == DpmsWatch::events && ReadDpmsInfoNotify(event, dpmsOpcode_, on)) {
        return Update(covered_, on);
      }
      return Change::none;
    }
  }
}

WindowSight::Change WindowSight::OnTick(Clock::time_point now) {
  if (dpmsWatch_ != DpmsWatch::asking) return Change::none;
  if (pendingInfo_ != 0) {
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    // Checks without blocking: 0 means the answer has not arrived yet, and the same question is
    // looked at again on the next tick.
    if (xcb_poll_for_reply(connection_, pendingInfo_, &reply, &error) == 0) return Change::none;
    pendingInfo_ = 0;
    std::free(error);
    if (reply == nullptr) return Change::none;
    const auto* info = static_cast<const xcb_dpms_info_reply_t*>(reply);
    const bool on = MonitorsOn(info->power_level, info->state != 0);
    std::free(reply);
    return Update(covered_, on);
  }
  // One question at a time: a new one goes out only after the last is answered and a second has
  // passed since it was asked.
  if (now < nextLook_) return Change::none;
  nextLook_ = now + kDpmsLookInterval;
  pendingInfo_ = xcb_dpms_info(connection_).sequence;
  return Change::none;
}

WindowSight::Change WindowSight::Update(bool covered, bool powered) {
  const bool was = seen();
  covered_ = covered;
  powered_ = powered;
  // For example, while in sight, DPMS off gives hidden; covering the window while the monitors are
  // still off keeps it unseen and gives none.
  if (seen() == was) return Change::none;
  return seen() ? Change::shown : Change::hidden;
}

}  // namespace noctiva
