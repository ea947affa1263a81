// The connection to the X server that DISPLAY names, and the one-line messages
// for every way of failing to reach or keep it. Xlib is never used, so no
// library prints errors of its own.
#pragma once

#include <xcb/xcb.h>

#include <string>

namespace noctiva {

struct X11Display {
  xcb_connection_t* connection = nullptr;
  xcb_screen_t* screen = nullptr;
  // The program's name and DISPLAY as messages show them.
  std::string program;
  std::string name;
};

// Connects to the server DISPLAY names. Returns an empty string, or why it
// could not (one line, without the program's name).
std::string ConnectX11(X11Display& display);

// DISPLAY quoted for a message, shortened when it is long.
std::string QuotedDisplayName(const char* name);

// The connection broke (the server ended or the link failed): one line on
// standard error and status 1, since the show did not end by the user's hand.
[[noreturn]] void EndOnLostDisplay(const X11Display& display);

// Sends what is queued; ends through EndOnLostDisplay when the connection broke.
void FlushOrEnd(const X11Display& display);

// The description of a visual of the screen; null for an unknown one.
xcb_visualtype_t* FindVisual(const xcb_screen_t* screen, xcb_visualid_t id);

// The atom with this name (0 when the server does not answer).
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);

}  // namespace noctiva
