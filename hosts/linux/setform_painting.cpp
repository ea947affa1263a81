#include "hosts/linux/setform_painting.h"

#include <pango/pangocairo.h>

#include "dialog/font_lookup.h"
#include "dialog/setform_layout.h"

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

// The default push button with the focus: a black frame, the raised (or,
// while pushed, flat) edges, the caption and the dotted focus rectangle.
void PaintCommand1(Painter& paint, const PangoFontDescription* font, bool pushed) {
  const PixelRect r = ToPixels(kCommand1);
  paint.Fill(r, kButtonFace);
  paint.Frame(r, kButtonText, kButtonText);
  const PixelRect inner{r.x + 1, r.y + 1, r.w - 2, r.h - 2};
  if (pushed) {
    paint.Frame(inner, kButtonShadow, kButtonShadow);
  } else {
    paint.Frame(inner, kButtonHighlight, kButtonDarkShadow);
    paint.Frame({inner.x + 1, inner.y + 1, inner.w - 2, inner.h - 2}, kButtonFace, kButtonShadow);
  }
  const int shift = pushed ? 1 : 0;
  paint.Text({r.x + shift, r.y + shift, r.w, r.h}, font, kCommand1Text, kButtonText, Align::centre,
             true);
  paint.DottedFrame({r.x + 4, r.y + 4, r.w - 8, r.h - 8}, kButtonText);
}

}  // namespace

SetformPainting::SetformPainting() {
  const FontRequest mincho{"ＭＳ 明朝", "serif", true, true};
  const FontRequest dialogDefault{"sans-serif", "", false, false};
  fonts_[static_cast<int>(FontKind::mincho24)] = OpenFont(mincho, kMincho24Px);
  fonts_[static_cast<int>(FontKind::mincho13_5)] = OpenFont(mincho, kMincho13_5Px);
  fonts_[static_cast<int>(FontKind::dialogDefault)] = OpenFont(dialogDefault, kDefaultPx);
}

SetformPainting::~SetformPainting() {
  for (PangoFontDescription* font : fonts_) pango_font_description_free(font);
}

void SetformPainting::Paint(cairo_t* cr, bool pushed) const {
  cairo_save(cr);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_push_group(cr);
  Painter paint(cr);
  const PixelRect client = ToPixels(kSetformClient);
  paint.Fill({0, 0, client.w, client.h}, Rgb(0, 0, 0));
  for (const LabelLayout& label : kSetformLabels) {
    paint.Text(ToPixels(label.rect), fonts_[static_cast<int>(label.font)], label.text,
               Rgb(label.red, label.green, label.blue), label.align);
  }
  PaintCommand1(paint, fonts_[static_cast<int>(FontKind::dialogDefault)], pushed);
  cairo_pop_group_to_source(cr);
  cairo_paint(cr);
  cairo_restore(cr);
}

void SetformPainting::Caption(cairo_t* cr, int x, int y, int w, int h, const char* text, double red,
                              double green, double blue) const {
  Painter paint(cr);
  paint.Text({x, y, w, h}, fonts_[static_cast<int>(FontKind::dialogDefault)], text,
             {red, green, blue}, Align::centre, true);
}

}  // namespace noctiva
