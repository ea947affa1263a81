#include "hosts/linux_idle/x11_idle_source.h"

#include <xcb/screensaver.h>

#include <cstdlib>

namespace noctiva {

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
  const xcb_query_extension_reply_t* extension =
      xcb_get_extension_data(connection, &xcb_screensaver_id);
  if (extension == nullptr || extension->present == 0) {
    xcb_disconnect(connection);
    why = std::string("the X server on ") + display + " has no MIT-SCREEN-SAVER extension";
    return nullptr;
  }
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
  const xcb_window_t root = screens.data->root;
  xcb_screensaver_select_input(connection, root, XCB_SCREENSAVER_EVENT_NOTIFY_MASK);
  std::unique_ptr<X11IdleSource> source(
      new X11IdleSource(connection, root, extension->first_event, seconds));
  source->Refresh();
  return source;
}

X11IdleSource::X11IdleSource(xcb_connection_t* connection, xcb_window_t root,
                             std::uint8_t firstEvent, int seconds)
    : connection_(connection), root_(root), firstEvent_(firstEvent), seconds_(seconds) {}

X11IdleSource::~X11IdleSource() {
  if (xcb_connection_has_error(connection_) == 0) {
    if (suspended_) xcb_screensaver_suspend(connection_, 0);
    // The server's own timeout back, unless someone has set another since.
    if (originalTimeout_ >= 0) {
      xcb_get_screen_saver_reply_t* saver =
          xcb_get_screen_saver_reply(connection_, xcb_get_screen_saver(connection_), nullptr);
      if (saver != nullptr && saver->timeout == seconds_) {
        xcb_set_screen_saver(connection_, static_cast<std::int16_t>(originalTimeout_),
                             static_cast<std::int16_t>(saver->interval), saver->prefer_blanking,
                             saver->allow_exposures);
      }
      std::free(saver);
    }
    // A round trip: the server has done all of it before the launcher is gone.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
  }
  xcb_disconnect(connection_);
}

void X11IdleSource::Refresh() {
  xcb_get_screen_saver_reply_t* saver =
      xcb_get_screen_saver_reply(connection_, xcb_get_screen_saver(connection_), nullptr);
  if (saver == nullptr) return;
  disabled_ = saver->timeout == 0;
  if (!disabled_ && saver->timeout > seconds_) {
    if (originalTimeout_ < 0) originalTimeout_ = saver->timeout;
    xcb_set_screen_saver(connection_, static_cast<std::int16_t>(seconds_),
                         static_cast<std::int16_t>(saver->interval), saver->prefer_blanking,
                         saver->allow_exposures);
  }
  std::free(saver);
  xcb_screensaver_query_info_reply_t* info = xcb_screensaver_query_info_reply(
      connection_, xcb_screensaver_query_info(connection_, root_), nullptr);
  if (info != nullptr) {
    on_ = info->state == XCB_SCREENSAVER_STATE_ON || info->state == XCB_SCREENSAVER_STATE_CYCLE;
  }
  std::free(info);
}

long X11IdleSource::IdleMilliseconds() {
  xcb_screensaver_query_info_reply_t* info = xcb_screensaver_query_info_reply(
      connection_, xcb_screensaver_query_info(connection_, root_), nullptr);
  const long idle = info != nullptr ? static_cast<long>(info->ms_since_user_input) : 0;
  std::free(info);
  return idle;
}

int X11IdleSource::Descriptor() const { return xcb_get_file_descriptor(connection_); }

bool X11IdleSource::BeforeWait() {
  xcb_flush(connection_);
  return xcb_connection_has_error(connection_) == 0;
}

bool X11IdleSource::AfterWait(short) {
  while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
    if ((event->response_type & 0x7f) == firstEvent_ + XCB_SCREENSAVER_NOTIFY) {
      const auto* notify = reinterpret_cast<xcb_screensaver_notify_event_t*>(event);
      on_ =
          notify->state == XCB_SCREENSAVER_STATE_ON || notify->state == XCB_SCREENSAVER_STATE_CYCLE;
    }
    std::free(event);
  }
  return xcb_connection_has_error(connection_) == 0;
}

bool X11IdleSource::Idle() {
  const long spell = static_cast<long>(seconds_) * 1000;
  recheck_ = 0;
  // Switched off, nothing comes: ask again after TIME.
  if (disabled_) Refresh();
  if (disabled_) {
    recheck_ = spell;
    return false;
  }
  if (!on_) return false;
  // The server's own time may be shorter than TIME (xset s): the rest of the spell.
  const long idle = IdleMilliseconds();
  if (idle < spell) {
    recheck_ = spell - idle;
    return false;
  }
  return true;
}

bool X11IdleSource::Inhibited(std::string& why) {
  if (disabled_) why = "the X server's screen saver is off (xset s off)";
  return disabled_;
}

bool X11IdleSource::ResetIdle() {
  xcb_force_screen_saver(connection_, XCB_SCREEN_SAVER_RESET);
  xcb_flush(connection_);
  on_ = false;
  return true;
}

void X11IdleSource::ShowStarted() {
  // The server's blanking off again, and held off while the show plays.
  ResetIdle();
  if (!suspended_) xcb_screensaver_suspend(connection_, 1);
  suspended_ = true;
  xcb_flush(connection_);
}

void X11IdleSource::ShowEnded() {
  if (suspended_) xcb_screensaver_suspend(connection_, 0);
  suspended_ = false;
  // The next spell starts now, whether the user ended the show or not, with
  // the server's time at most TIME again should someone have changed it.
  ResetIdle();
  Refresh();
}

}  // namespace noctiva
