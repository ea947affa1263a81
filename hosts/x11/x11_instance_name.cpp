#include "hosts/x11/x11_instance_name.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace noctiva {

std::string X11ServerName(const char* display) {
  if (display == nullptr || *display == '\0') return {};
  char* host = nullptr;
  int number = 0;
  int screen = 0;
  // A name the library cannot read reaches no server; it stands for itself.
  if (xcb_parse_display(display, &host, &number, &screen) == 0) return display;
  std::string server = host != nullptr ? host : "";
  std::free(host);
  // "unix" is the local server, as an empty host part is.
  if (server == "unix") server.clear();
  return server + ":" + std::to_string(number);
}

std::string X11InstanceName() {
  return "noctiva2-saver/" + std::to_string(getuid()) + "/" + X11ServerName(std::getenv("DISPLAY"));
}

}  // namespace noctiva
