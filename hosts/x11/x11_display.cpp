/*
 * Connects to the X server that DISPLAY names and turns each way of failing into a short phrase
 * that the caller puts on one line. ConnectX11 fills the connection and screen that the other
 * helpers then use, so it must succeed first. Later breaks end the process through
 * EndOnLostDisplay.
 */
#include "hosts/x11/x11_display.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace noctiva {

std::string QuotedDisplayName(const char* name) {
  constexpr std::size_t kShown = 40;
  // strnlen reads at most 41 characters, so a 50-character name becomes its first 40 plus "...".
  std::string shown(name, strnlen(name, kShown + 1));
  if (shown.size() > kShown) shown = shown.substr(0, kShown) + "...";
  return "\"" + shown + "\"";
}

std::string ConnectX11(X11Display& display) {
  const char* name = std::getenv("DISPLAY");
  if (name == nullptr || *name == '\0') return "DISPLAY is not set";
  display.name = QuotedDisplayName(name);
  char* host = nullptr;
  int number = 0, screen = 0;
  // The name is checked before connecting, so a malformed DISPLAY gets its own message; the
  // library allocates the host part, which is only freed here.
  if (xcb_parse_display(name, &host, &number, &screen) == 0) {
    return display.name + " is not a display name";
  }
  std::free(host);
  // xcb_connect returns a connection object even on failure; xcb_connection_has_error gives the
  // reason.
  display.connection = xcb_connect(name, &screen);
  switch (xcb_connection_has_error(display.connection)) {
    case 0:
      break;
    case XCB_CONN_CLOSED_PARSE_ERR:
      return display.name + " is not a display name";
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
      return "out of memory while connecting to " + display.name;
    default:
      return "no X server at " + display.name + " lets this program connect";
  }
  const xcb_setup_t* setup = xcb_get_setup(display.connection);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  // With screen 1 on a server that has one screen, the loop steps once, rem reaches 0, and the
  // name is rejected.
  for (int i = 0; screens.rem > 0 && i < screen; ++i) xcb_screen_next(&screens);
  if (screen < 0 || screens.rem == 0) return display.name + " names a screen the server lacks";
  display.screen = screens.data;
  return {};
}

void EndOnLostDisplay(const X11Display& display) {
  std::fprintf(stderr, "%s: lost the connection to the X server %s\n", display.program.c_str(),
               display.name.c_str());
  std::fflush(stderr);
  // _exit skips atexit handlers and static destructors, so nothing else touches the broken
  // connection.
  _exit(1);
}

void FlushOrEnd(const X11Display& display) {
  // xcb_flush returns 0 or less once the connection has failed.
  if (xcb_flush(display.connection) <= 0 || xcb_connection_has_error(display.connection)) {
    EndOnLostDisplay(display);
  }
}

xcb_visualtype_t* FindVisual(const xcb_screen_t* screen, xcb_visualid_t id) {
  xcb_depth_iterator_t depths = xcb_screen_allowed_depths_iterator(screen);
  for (; depths.rem > 0; xcb_depth_next(&depths)) {
    xcb_visualtype_iterator_t visuals = xcb_depth_visuals_iterator(depths.data);
    for (; visuals.rem > 0; xcb_visualtype_next(&visuals)) {
      if (visuals.data->visual_id == id) return visuals.data;
    }
  }
  return nullptr;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection,
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  // When there is no reply, the result is XCB_ATOM_NONE, and freeing a null reply does nothing.
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

}  // namespace noctiva
