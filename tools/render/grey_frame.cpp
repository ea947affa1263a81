/*
 * Turns 32-bit RGB stage pixels into one-byte grey frames. At the same size it copies directly;
 * otherwise it resamples through a cairo image surface, then takes each pixel's channel mean.
 */
#include "tools/render/grey_frame.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace noctiva {
namespace {

// The grey of a 0x00RRGGBB pixel: the rounded mean of its channels, which for
// a grey pixel is its own level.
std::uint8_t Grey(std::uint32_t pixel) {
  const unsigned sum = ((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF);
  // This is a rounded mean: channels 1, 2 and 2 sum to 5 and give 2, while a grey level L sums to
  // 3L and gives L.
  return static_cast<std::uint8_t>((sum + 1) / 3);
}

void CopyGrey(const PixelView& from, GreyFrame& to) {
  for (int y = 0; y < to.height; ++y) {
    const std::uint32_t* in = from.Row(y);
    std::uint8_t* out = &to.pixels[static_cast<std::size_t>(y) * to.width];
    std::transform(in, in + to.width, out, Grey);
  }
}

bool WholeEnlargement(const PixelView& from, int width, int height) {
  // True only for one integer factor above 1 on both axes: 640 x 480 to 1280 x 960 qualifies, but
  // 640 x 480 to 1280 x 480 does not.
  return width % from.width == 0 && height % from.height == 0 &&
         width / from.width == height / from.height && width > from.width;
}

}  // namespace

int ScaledLength(int length, double scale) {
  // For example, 640 at 0.25 gives 160, and 640 at 0.001 gives 1 rather than 0.
  return std::max(1, static_cast<int>(std::lround(length * scale)));
}

GreyFrame ScaleToGrey(const PixelView& pixels, int width, int height) {
  GreyFrame frame{width, height,
                  std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height)};
  if (width == pixels.width && height == pixels.height) {
    CopyGrey(pixels, frame);
    return frame;
  }
  // The stage's 0x00RRGGBB words are cairo's RGB24 pixels.
  cairo_surface_t* source = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(pixels.pixels), CAIRO_FORMAT_RGB24, pixels.width,
      pixels.height, pixels.pitch * 4);
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(target);
  cairo_scale(cr, static_cast<double>(width) / pixels.width,
              static_cast<double>(height) / pixels.height);
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_pattern_t* pattern = cairo_get_source(cr);
  cairo_pattern_set_filter(
      pattern, WholeEnlargement(pixels, width, height) ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  // Edge pixels repeat outwards instead of fading into black.
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  // SOURCE replaces the target's pixels instead of blending over them.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  // Flushed so that cairo's drawing is complete in memory before the data is read directly.
  cairo_surface_flush(target);
  const PixelView scaled{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(target)),
                         width, height, cairo_image_surface_get_stride(target) / 4};
  if (cairo_surface_status(target) == CAIRO_STATUS_SUCCESS) {
    CopyGrey(scaled, frame);
  } else {
    // If the target surface could not be made, the empty frame tells the caller that memory ran
    // out.
    frame.pixels.clear();
  }
  cairo_surface_destroy(target);
  cairo_surface_destroy(source);
  return frame;
}

}  // namespace noctiva
