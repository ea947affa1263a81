// The dialog module's entry: the painting of the about dialog with cairo and
// pango, on an image in memory (Wayland) or on an X window through cairo-xcb
// (X11), behind the plain functions of dialog_module_entry.h.
#include <cairo-xcb.h>
#include <cairo.h>

#include <type_traits>

#include "hosts/linux/dialog_module_entry.h"
#include "hosts/linux/setform_painting.h"

struct NoctivaDialogFonts {
  noctiva::SetformPainting painting;
};

namespace {

NoctivaDialogFonts* OpenFonts() { return new NoctivaDialogFonts; }
void CloseFonts(NoctivaDialogFonts* fonts) { delete fonts; }

// Runs `draw` on a cairo context over the image, at its device scale.
template <typename Draw>
void DrawOnImage(const NoctivaDialogImage& target, Draw draw) {
  cairo_surface_t* image = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(target.pixels), CAIRO_FORMAT_RGB24, target.width,
      target.height, target.stride);
  cairo_surface_set_device_scale(image, target.scale, target.scale);
  cairo_t* cr = cairo_create(image);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(image);
  cairo_surface_destroy(image);
}

void PaintOnImage(const NoctivaDialogFonts* fonts, const NoctivaDialogImage* image, int top,
                  int pushed) {
  DrawOnImage(*image, [&](cairo_t* cr) {
    cairo_translate(cr, 0, top);
    fonts->painting.Paint(cr, pushed != 0);
  });
}

// The title strip: the caption, and the close box with its cross.
void PaintStripOnImage(const NoctivaDialogFonts* fonts, const NoctivaDialogImage* image, int height,
                       int closeWidth, const char* caption) {
  const int width = image->width / image->scale;
  DrawOnImage(*image, [&](cairo_t* cr) {
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 0, 0, 128 / 255.0);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_fill(cr);
    const int boxX = width - closeWidth - 2, boxY = (height - 14) / 2;
    fonts->painting.Caption(cr, 4, 0, boxX - 8, height, caption, 1, 1, 1);
    cairo_set_source_rgb(cr, 212 / 255.0, 208 / 255.0, 200 / 255.0);
    cairo_rectangle(cr, boxX, boxY, closeWidth, 14);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, boxX + 4, boxY + 3);
    cairo_line_to(cr, boxX + closeWidth - 4, boxY + 11);
    cairo_move_to(cr, boxX + closeWidth - 4, boxY + 3);
    cairo_line_to(cr, boxX + 4, boxY + 11);
    cairo_stroke(cr);
  });
}

void PaintOnXcb(const NoctivaDialogFonts* fonts, xcb_connection_t* connection,
                std::uint32_t drawable, xcb_visualtype_t* visual, int width, int height,
                int pushed) {
  cairo_surface_t* surface = cairo_xcb_surface_create(connection, drawable, visual, width, height);
  cairo_t* cr = cairo_create(surface);
  fonts->painting.Paint(cr, pushed != 0);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

constexpr NoctivaDialogFunctions kFunctions = {OpenFonts, CloseFonts, PaintOnImage,
                                               PaintStripOnImage, PaintOnXcb};

}  // namespace

extern "C" __attribute__((visibility("default"))) const NoctivaDialogFunctions*
noctiva2_dialog_functions(unsigned version) {
  return version == kNoctivaDialogVersion ? &kFunctions : nullptr;
}
static_assert(std::is_same_v<decltype(&noctiva2_dialog_functions), NoctivaDialogEntry>);
