#include "hosts/x11/x11_hack.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "display/bgform.h"
#include "hosts/x11/stage_layout.h"
#include "hosts/x11/x11_stage_output.h"
#include "hosts/x11/x11_window.h"

namespace noctiva {
namespace {

constexpr std::uint32_t kEvents = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;

struct Geometry {
  int width = 0;
  int height = 0;
  std::uint8_t depth = 0;
};

// The window's size now; none when it no longer exists.
std::optional<Geometry> ReadGeometry(xcb_connection_t* c, xcb_window_t window) {
  xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
  if (reply == nullptr) return std::nullopt;
  const Geometry geometry{reply->width, reply->height, reply->depth};
  std::free(reply);
  return geometry;
}

std::string WindowName(xcb_window_t window) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", window);
  return text;
}

// A window of its own, for trying the show out: it ends when closed.
xcb_window_t OwnWindow(const X11Display& display) {
  TopWindow settings;
  settings.width = 640;
  settings.height = 480;
  settings.title = "noctiva2-hack";
  settings.icon = "app.bmp";
  settings.events = kEvents;
  const xcb_window_t window = CreateTopWindow(display, settings);
  xcb_map_window(display.connection, window);
  return window;
}

}  // namespace

std::string RunHack(X11Platform& platform, xcb_window_t window, int scale) {
  X11Display& display = platform.display();
  xcb_connection_t* c = display.connection;
  const bool own = window == 0;
  if (own) window = OwnWindow(display);
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
  const std::optional<Geometry> geometry = ReadGeometry(c, window);
  if (attributes == nullptr || !geometry) {
    std::free(attributes);
    return "there is no window " + WindowName(window) + " on " + display.name;
  }
  const xcb_visualid_t visual = attributes->visual;
  std::free(attributes);
  // Only what a window's own client and every other may select: no input, so
  // the daemon keeps it.
  if (!own) xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &kEvents);

  X11StageOutput output(display, window);
  if (const std::string error = output.Open(geometry->depth, visual); !error.empty()) {
    return "cannot draw on window " + WindowName(window) + ": " + error;
  }
  Bgform form(platform);
  Geometry size = *geometry;
  const auto follow = [&](int width, int height) {
    size.width = width;
    size.height = height;
    const StageLayout layout = HackLayout(width, height, scale);
    output.SetLayout(layout);
    platform.SetScreenSize(layout.screenWidth, layout.screenHeight);
    form.screenWidthPx = layout.screenWidth;
    form.screenHeightPx = layout.screenHeight;
    output.FillWindow(0, 0, width, height);
  };
  follow(size.width, size.height);
  // The window is black at once, before the pictures load.
  FlushOrEnd(display);
  form.Load();

  platform.Run(
      [&](const xcb_generic_event_t& event) {
        switch (event.response_type & 0x7F) {
          case 0: {
            // A request on the window failed: it went away under the show.
            const auto& error = reinterpret_cast<const xcb_generic_error_t&>(event);
            if (error.error_code == XCB_WINDOW || error.error_code == XCB_DRAWABLE) {
              platform.EndProgram();
            }
            break;
          }
          case XCB_DESTROY_NOTIFY:
            if (reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window == window) {
              platform.EndProgram();
            }
            break;
          case XCB_CONFIGURE_NOTIFY: {
            const auto& configure = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
            if (configure.window == window &&
                (configure.width != size.width || configure.height != size.height)) {
              follow(configure.width, configure.height);
            }
            break;
          }
          case XCB_EXPOSE: {
            // Black until the next tick presents the stage again.
            const auto& expose = reinterpret_cast<const xcb_expose_event_t&>(event);
            if (!own) output.FillWindow(expose.x, expose.y, expose.width, expose.height);
            break;
          }
          default:
            if (IsCloseRequest(display, event)) platform.EndProgram();
        }
      },
      [&] {
        // A window the daemon resizes tells only its own client: read its size.
        const std::optional<Geometry> now = ReadGeometry(c, window);
        if (!now) platform.EndProgram();
        if (now->width != size.width || now->height != size.height) {
          follow(now->width, now->height);
        }
        form.Timer1Timer();
      },
      [&](int signal) {
        // A daemon stops its display mode with SIGTERM and expects it to die of
        // it; SIGQUIT would leave a core file, so it ends with status 0 instead.
        if (signal == SIGQUIT) platform.EndProgram();
        platform.EndBySignal(signal);
      });
}

}  // namespace noctiva
