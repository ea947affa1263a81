#include "hosts/x11/x11_bgform.h"

#include <chrono>
#include <cstdint>

#include "display/bgform.h"
#include "hosts/linux/show_exit_status.h"
#include "hosts/x11/x11_keyboard_watch.h"
#include "hosts/x11/x11_monitors.h"
#include "hosts/x11/x11_sight.h"
#include "hosts/x11/x11_stage_output.h"
#include "hosts/x11/x11_window.h"

namespace noctiva {
namespace {

// A pointer with no visible pixel.
xcb_cursor_t BlankCursor(const X11Display& display, xcb_window_t window) {
  xcb_connection_t* c = display.connection;
  const xcb_pixmap_t pixmap = xcb_generate_id(c);
  xcb_create_pixmap(c, 1, pixmap, window, 1, 1);
  const xcb_cursor_t cursor = xcb_generate_id(c);
  xcb_create_cursor(c, cursor, pixmap, pixmap, 0, 0, 0, 0, 0, 0, 0, 0);
  xcb_free_pixmap(c, pixmap);
  return cursor;
}

}  // namespace

void RunBackgroundWindow(X11Platform& platform) {
  X11Display& display = platform.display();
  xcb_connection_t* c = display.connection;
  const int width = display.screen->width_in_pixels, height = display.screen->height_in_pixels;
  TopWindow settings;
  settings.width = width;
  settings.height = height;
  settings.title = "BackGround";
  settings.icon = "bgform.bmp";
  settings.events = XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_BUTTON_PRESS |
                    XCB_EVENT_MASK_POINTER_MOTION | XCB_EVENT_MASK_STRUCTURE_NOTIFY |
                    XCB_EVENT_MASK_VISIBILITY_CHANGE | XCB_EVENT_MASK_EXPOSURE |
                    XCB_EVENT_MASK_FOCUS_CHANGE;
  settings.fullScreen = true;
  const xcb_window_t window = CreateTopWindow(display, settings);

  X11StageOutput output(display, window);
  if (const std::string error =
          output.Open(display.screen->root_depth, display.screen->root_visual);
      !error.empty()) {
    platform.EndWithError("cannot show the stage on " + display.name + ": " + error);
  }
  const MonitorRect monitor = PrimaryMonitor(display);
  output.SetLayout(SaverLayout(width, height, monitor.x, monitor.y, monitor.width, monitor.height));
  platform.SetScreenSize(monitor.width, monitor.height);
  const xcb_cursor_t blank = BlankCursor(display, window);
  // Held for the launcher's lock: the show's last picture gone, black all over.
  platform.returnReport = ReturnReport::FromEnvironment();
  platform.onHold = [&] { xcb_clear_area(c, 0, window, 0, 0, 0, 0); };
  platform.onCursorVisible = [&](bool visible) {
    const std::uint32_t cursor = visible ? xcb_cursor_t{XCB_CURSOR_NONE} : blank;
    xcb_change_window_attributes(c, window, XCB_CW_CURSOR, &cursor);
  };

  // The screen goes black at once, while the pictures load: the window's black
  // background, painted by the server. The running-instance test was passed
  // already, and the pointer over it is hidden from the start, as the load
  // handling hides it.
  xcb_change_window_attributes(c, window, XCB_CW_CURSOR, &blank);
  xcb_map_window(c, window);
  FlushOrEnd(display);
  Bgform form(platform);
  form.Load();

  // Nothing goes to the screen while nobody can see it (the stage is still
  // composed every tick); the moment it is seen again, the current stage
  // shows. The show never changes the server's screen saver or DPMS.
  WindowSight sight;
  sight.WatchDpms(c, WindowSight::Clock::now());
  output.SetHidden(!sight.seen());
  const auto follow = [&](WindowSight::Change change, std::uint32_t sequence) {
    switch (change) {
      case WindowSight::Change::hidden:
        output.SetHidden(true);
        break;
      case WindowSight::Change::shown:
        output.SetHidden(false);
        output.ShowAgain();
        break;
      case WindowSight::Change::exposed:
        output.Exposed(sequence);
        break;
      case WindowSight::Change::none:
        break;
    }
  };
  KeyboardWatch keyboard;

  platform.Run(
      [&](const xcb_generic_event_t& event) {
        FocusWhenMapped(display, event, window);
        follow(sight.OnEvent(event, window), event.full_sequence);
        keyboard.OnEvent(event, window, KeyboardWatch::Clock::now());
        switch (event.response_type & 0x7F) {
          case XCB_KEY_PRESS:
            form.KeyDown();
            break;
          // A click begins with a button going down, which already ends the
          // show; the wheel is a pair of buttons too.
          case XCB_BUTTON_PRESS:
            form.MouseDown();
            break;
          case XCB_MOTION_NOTIFY: {
            const auto& motion = reinterpret_cast<const xcb_motion_notify_event_t&>(event);
            form.MouseMove(motion.event_x, motion.event_y);
            break;
          }
          default:
            // Asked to close by the window manager: the same end as on user input.
            if (IsCloseRequest(display, event)) form.Teardown();
        }
      },
      [&] {
        const auto now = std::chrono::steady_clock::now();
        // The keyboard gone to a screen locker's grab or another window for a
        // second: the same end as on user input, so that the locker, not the
        // show, is what remains above the desktop; the status says it gave way.
        if (keyboard.Lost(now)) {
          platform.endStatus = kShowGaveWay;
          form.Teardown();
        }
        follow(sight.OnTick(now), 0);
        form.Timer1Timer();
      },
      [&](int) { form.Teardown(); });
}

}  // namespace noctiva
