#include "hosts/x11/setform.h"

#include <cairo-xcb.h>
#include <pango/pangocairo.h>

#include <array>

#include "dialog/font_lookup.h"
#include "dialog/setform_layout.h"
#include "hosts/x11/x11_keys.h"
#include "hosts/x11/x11_window.h"
#include "startup/cursor.h"

namespace noctiva {
namespace {

// Font sizes in pixels at 96 dots per inch: 24 and 13.5 point for the Mincho
// labels, 9 point for the dialog's default face.
constexpr int kMincho24Px = 32;
constexpr int kMincho13_5Px = 18;
constexpr int kDefaultPx = 12;

struct Colour {
  double red, green, blue;
};
constexpr Colour Rgb(int red, int green, int blue) {
  return {red / 255.0, green / 255.0, blue / 255.0};
}

// The system's push-button colours.
constexpr Colour kButtonFace = Rgb(212, 208, 200);
constexpr Colour kButtonHighlight = Rgb(255, 255, 255);
constexpr Colour kButtonShadow = Rgb(128, 128, 128);
constexpr Colour kButtonDarkShadow = Rgb(64, 64, 64);
constexpr Colour kButtonText = Rgb(0, 0, 0);

// The face the dialog names, as the family fontconfig resolves it to, so that
// a missing "ＭＳ 明朝" becomes the installed Mincho face.
PangoFontDescription* OpenFont(const FontRequest& request, int pixels) {
  PangoFontDescription* font = pango_font_description_new();
  const std::optional<FontFace> face = FindFontFace(request);
  pango_font_description_set_family(font, face ? face->family.c_str() : request.family.c_str());
  pango_font_description_set_weight(font, request.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
  return font;
}

class Painter {
 public:
  explicit Painter(cairo_t* cr) : cr_(cr) {}

  void Fill(PixelRect r, Colour c) {
    cairo_set_source_rgb(cr_, c.red, c.green, c.blue);
    cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
    cairo_fill(cr_);
  }

  // A one-pixel frame: `topLeft` along the top and left edges, `bottomRight`
  // along the bottom and right ones.
  void Frame(PixelRect r, Colour topLeft, Colour bottomRight) {
    Fill({r.x, r.y, r.w, 1}, topLeft);
    Fill({r.x, r.y, 1, r.h}, topLeft);
    Fill({r.x, r.y + r.h - 1, r.w, 1}, bottomRight);
    Fill({r.x + r.w - 1, r.y, 1, r.h}, bottomRight);
  }

  // The focus rectangle: a dotted frame, every other pixel.
  void DottedFrame(PixelRect r, Colour c) {
    for (int x = r.x; x < r.x + r.w; x += 2) {
      Fill({x, r.y, 1, 1}, c);
      Fill({x, r.y + r.h - 1, 1, 1}, c);
    }
    for (int y = r.y; y < r.y + r.h; y += 2) {
      Fill({r.x, y, 1, 1}, c);
      Fill({r.x + r.w - 1, y, 1, 1}, c);
    }
  }

  // One line of text in the box, clipped to it, at its top (or centred
  // vertically when `middle`).
  void Text(PixelRect box, const PangoFontDescription* font, const char* text, Colour colour,
            Align align, bool middle = false) {
    PangoLayout* layout = pango_cairo_create_layout(cr_);
    pango_context_set_language(pango_layout_get_context(layout), pango_language_from_string("ja"));
    pango_layout_context_changed(layout);
    pango_layout_set_font_description(layout, font);
    pango_layout_set_text(layout, text, -1);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    const int x = align == Align::left ? box.x : box.x + (box.w - width) / 2;
    const int y = middle ? box.y + (box.h - height) / 2 : box.y;
    cairo_save(cr_);
    cairo_rectangle(cr_, box.x, box.y, box.w, box.h);
    cairo_clip(cr_);
    cairo_set_source_rgb(cr_, colour.red, colour.green, colour.blue);
    cairo_move_to(cr_, x, y);
    pango_cairo_show_layout(cr_, layout);
    cairo_restore(cr_);
    g_object_unref(layout);
  }

 private:
  cairo_t* cr_;
};

class Setform {
 public:
  Setform(X11Platform& platform, xcb_window_t window, cairo_surface_t* surface)
      : platform_(platform), window_(window), surface_(surface) {
    const FontRequest mincho{"ＭＳ 明朝", "serif", true, true};
    const FontRequest dialogDefault{"sans-serif", "", false, false};
    fonts_[static_cast<int>(FontKind::mincho24)] = OpenFont(mincho, kMincho24Px);
    fonts_[static_cast<int>(FontKind::mincho13_5)] = OpenFont(mincho, kMincho13_5Px);
    fonts_[static_cast<int>(FontKind::dialogDefault)] = OpenFont(dialogDefault, kDefaultPx);
  }

  void Paint() {
    cairo_t* cr = cairo_create(surface_);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // Drawn whole off the screen first, so that nothing shows half-drawn.
    cairo_push_group(cr);
    Painter paint(cr);
    const PixelRect client = ToPixels(kSetformClient);
    paint.Fill({0, 0, client.w, client.h}, Rgb(0, 0, 0));
    for (const LabelLayout& label : kSetformLabels) {
      paint.Text(ToPixels(label.rect), fonts_[static_cast<int>(label.font)], label.text,
                 Rgb(label.red, label.green, label.blue), label.align);
    }
    PaintCommand1(paint);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface_);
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
        const std::uint32_t key =
            KeySymbol(display, reinterpret_cast<const xcb_key_release_event_t&>(event).detail);
        if (key == kKeySpace && spaceDown_) platform_.EndProgram();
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
  static bool OverCommand1(int x, int y) {
    const PixelRect r = ToPixels(kCommand1);
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
  }

  void SetPushed(bool pushed) {
    if (pushed == pushed_) return;
    pushed_ = pushed;
    Paint();
  }

  // The default push button with the focus: a black frame, the raised (or,
  // while pushed, flat) edges, the caption and the dotted focus rectangle.
  void PaintCommand1(Painter& paint) {
    const PixelRect r = ToPixels(kCommand1);
    paint.Fill(r, kButtonFace);
    paint.Frame(r, kButtonText, kButtonText);
    const PixelRect inner{r.x + 1, r.y + 1, r.w - 2, r.h - 2};
    if (pushed_) {
      paint.Frame(inner, kButtonShadow, kButtonShadow);
    } else {
      paint.Frame(inner, kButtonHighlight, kButtonDarkShadow);
      paint.Frame({inner.x + 1, inner.y + 1, inner.w - 2, inner.h - 2}, kButtonFace, kButtonShadow);
    }
    const int shift = pushed_ ? 1 : 0;
    paint.Text({r.x + shift, r.y + shift, r.w, r.h},
               fonts_[static_cast<int>(FontKind::dialogDefault)], kCommand1Text, kButtonText,
               Align::centre, true);
    paint.DottedFrame({r.x + 4, r.y + 4, r.w - 8, r.h - 8}, kButtonText);
  }

  X11Platform& platform_;
  xcb_window_t window_;
  cairo_surface_t* surface_;
  std::array<PangoFontDescription*, 3> fonts_{};
  bool pushed_ = false;
  bool spaceDown_ = false;
  bool mouseHeld_ = false;
};

}  // namespace

void RunSetform(X11Platform& platform) {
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
  cairo_surface_t* surface = cairo_xcb_surface_create(
      display.connection, window, FindVisual(display.screen, display.screen->root_visual), client.w,
      client.h);
  static Setform setform(platform, window, surface);

  // The load handling: the pointer is visible while the dialog is open.
  ShowMouse(platform);
  xcb_map_window(display.connection, window);
  platform.Run([](const xcb_generic_event_t& event) { setform.HandleEvent(event); }, nullptr,
               [&](int) { platform.EndProgram(); });
}

}  // namespace noctiva
