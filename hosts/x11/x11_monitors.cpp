/*
 * Picks the rectangle the show should cover. It takes the RandR 1.5 primary monitor, else the
 * first monitor with a nonzero size. It falls back to the whole root screen when RandR, version
 * 1.5 or the monitor list is missing.
 */
#include "hosts/x11/x11_monitors.h"

#include <xcb/randr.h>

#include <cstdlib>

namespace noctiva {

MonitorRect PrimaryMonitor(const X11Display& display) {
  xcb_connection_t* c = display.connection;
  const xcb_screen_t& screen = *display.screen;
  MonitorRect primary{0, 0, screen.width_in_pixels, screen.height_in_pixels};
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
  if (randr == nullptr || !randr->present) return primary;
  // Monitors came with RandR 1.5.
  xcb_randr_query_version_reply_t* version =
      xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr);
  // The version asked for is 1.5, and the server answers with what it has: a 1.4 server answers
  // 1.4, so hasMonitors stays false and the screen is used.
  const bool hasMonitors =
      version != nullptr && (version->major_version > 1 || version->minor_version >= 5);
  std::free(version);
  if (!hasMonitors) return primary;
  xcb_randr_get_monitors_reply_t* monitors =
      xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, screen.root, 1), nullptr);
  if (monitors == nullptr) return primary;
  bool found = false;
  for (xcb_randr_monitor_info_iterator_t it = xcb_randr_get_monitors_monitors_iterator(monitors);
       it.rem > 0; xcb_randr_monitor_info_next(&it)) {
    const xcb_randr_monitor_info_t& monitor = *it.data;
    if (monitor.width == 0 || monitor.height == 0) continue;
    // The first sized monitor is kept until a primary one turns up, and that ends the search; a
    // later non-primary monitor never replaces the first.
    if (!found || monitor.primary) {
      primary = {monitor.x, monitor.y, monitor.width, monitor.height};
      found = true;
      if (monitor.primary) break;
    }
  }
  std::free(monitors);
  return primary;
}

}  // namespace noctiva
