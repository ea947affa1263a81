// The running-instance name of the saver on an X server: one saver per user and
// server, however DISPLAY spells the server.
#pragma once

#include <string>

namespace noctiva {

// The name for this user's saver on the X server DISPLAY names: savers of other
// servers are not in the way. Reads the environment only; it does not connect
// to the display.
std::string X11InstanceName();

// The X server a display name reaches, as one spelling: the host part (empty
// for the local server, which "unix" names too) and the display number as a
// number, without the screen: ":91", "unix:91", ":091" and ":91.0" give ":91".
std::string X11ServerName(const char* display);

}  // namespace noctiva
