#include "hosts/x11/setform.h"

#include <cstdlib>

#include "dialog/setform_layout.h"
#include "hosts/linux/dialog_painter.h"
#include "hosts/x11/x11_keys.h"
#include "hosts/x11/x11_window.h"
#include "startup/cursor.h"

namespace noctiva {
namespace {

class Setform {
 public:
  Setform(X11Platform& platform, const DialogPainter& painter, xcb_window_t window)
      : platform_(platform), painter_(painter), window_(window) {}

  void Paint() {
    const X11Display& display = platform_.display();
    const PixelRect client = ToPixels(kSetformClient);
    painter_.PaintOnXcb(display.connection, window_,
                        FindVisual(display.screen, display.screen->root_visual), client.w, client.h,
                        pushed_);
  }

  void HandleEvent(const xcb_generic_event_t& event) {
    const X11Display& display = platform_.display();
    FocusWhenMapped(display, event, window_);
    if (IsCloseRequest(display, event)) platform_.EndProgram();
    switch (event.response_type & 0x7F) {
      case XCB_EXPOSE:
        if (reinterpret_cast<const xcb_expose_event_t&>(event).count == 0) Paint();
        break;
      case XCB_KEY_PRESS: {
        // Command1 has the focus: Enter presses it at once, Space pushes it
        // down until the key comes up. Esc and every other key do nothing.
        const std::uint32_t key =
            KeySymbol(display, reinterpret_cast<const xcb_key_press_event_t&>(event).detail);
        if (key == kKeyReturn || key == kKeyPadEnter) platform_.EndProgram();
        if (key == kKeySpace && !spaceDown_) {
          spaceDown_ = true;
          SetPushed(true);
        }
        break;
      }
      case XCB_KEY_RELEASE: {
        const auto& release = reinterpret_cast<const xcb_key_release_event_t&>(event);
        const std::uint32_t key = KeySymbol(display, release.detail);
        if (key == kKeySpace && spaceDown_ && !IsKeyRepeat(release)) platform_.EndProgram();
        break;
      }
      case XCB_BUTTON_PRESS: {
        const auto& press = reinterpret_cast<const xcb_button_press_event_t&>(event);
        if (press.detail == 1 && OverCommand1(press.event_x, press.event_y)) {
          mouseHeld_ = true;
          SetPushed(true);
        }
        break;
      }
      case XCB_MOTION_NOTIFY: {
        const auto& motion = reinterpret_cast<const xcb_motion_notify_event_t&>(event);
        if (mouseHeld_) SetPushed(OverCommand1(motion.event_x, motion.event_y));
        break;
      }
      case XCB_BUTTON_RELEASE: {
        const auto& release = reinterpret_cast<const xcb_button_release_event_t&>(event);
        if (release.detail == 1 && mouseHeld_) {
          // A click is a press and a release both over the button.
          if (OverCommand1(release.event_x, release.event_y)) platform_.EndProgram();
          mouseHeld_ = false;
          SetPushed(spaceDown_);
        }
        break;
      }
    }
  }

 private:
  static bool OverCommand1(int x, int y) { return DialogPainter::OverCommand1(x, y); }

  // A held key repeats as a release and a new press of the same time, sent
  // together: such a release does not let the key go. The event after a real
  // release of Space is dropped, as the dialog ends on that release.
  bool IsKeyRepeat(const xcb_key_release_event_t& release) {
    xcb_generic_event_t* next = xcb_poll_for_event(platform_.display().connection);
    if (next == nullptr) return false;
    const auto& press = reinterpret_cast<const xcb_key_press_event_t&>(*next);
    const bool repeat = (next->response_type & 0x7F) == XCB_KEY_PRESS &&
                        press.detail == release.detail && press.time == release.time;
    std::free(next);
    return repeat;
  }

  void SetPushed(bool pushed) {
    if (pushed == pushed_) return;
    pushed_ = pushed;
    Paint();
  }

  X11Platform& platform_;
  const DialogPainter& painter_;
  xcb_window_t window_;
  bool pushed_ = false;
  bool spaceDown_ = false;
  bool mouseHeld_ = false;
};

}  // namespace

void RunSetform(X11Platform& platform) {
  // The painting first: without it, no window opens at all.
  static const DialogPainter painter;
  const X11Display& display = platform.display();
  const PixelRect client = ToPixels(kSetformClient);
  TopWindow settings;
  settings.x = client.x;
  settings.y = client.y;
  settings.width = client.w;
  settings.height = client.h;
  settings.title = kSetformCaption;
  settings.icon = "app.bmp";
  settings.events = XCB_EVENT_MASK_EXPOSURE | XCB_EVENT_MASK_KEY_PRESS |
                    XCB_EVENT_MASK_KEY_RELEASE | XCB_EVENT_MASK_BUTTON_PRESS |
                    XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_BUTTON_MOTION |
                    XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  settings.fixedSize = true;
  const xcb_window_t window = CreateTopWindow(display, settings);
  static Setform setform(platform, painter, window);

  // The load handling: the pointer is visible while the dialog is open.
  ShowMouse(platform);
  xcb_map_window(display.connection, window);
  platform.Run([](const xcb_generic_event_t& event) { setform.HandleEvent(event); }, nullptr,
               [&](int) { platform.EndProgram(); });
}

}  // namespace noctiva
