// Writes the whole screen of the X server DISPLAY names as a binary PPM on
// standard output, at any true-colour depth: each channel's top 8 bits, or
// its few bits followed by zeros where it has fewer than 8. A 16-bit screen's
// pure red is thus 248, and a 30-bit screen shows the 8 bits it was given.
// The window tests compare such shots with the render tool's frames reduced
// to the same bits.
#include <xcb/xcb.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

int Fail(const char* message) {
  std::fprintf(stderr, "screen_shot: %s\n", message);
  return 1;
}

// The channel's top 8 bits, from a pixel value.
struct Channel {
  int shift = 0;
  int bits = 0;
  explicit Channel(std::uint32_t mask) : shift(std::countr_zero(mask)), bits(std::popcount(mask)) {}
  std::uint8_t Of(std::uint32_t pixel) const {
    const std::uint32_t value = (pixel >> shift) & ((std::uint32_t{1} << bits) - 1);
    return static_cast<std::uint8_t>(bits >= 8 ? value >> (bits - 8) : value << (8 - bits));
  }
};

}  // namespace

int main() {
  int number = 0;
  xcb_connection_t* c = xcb_connect(nullptr, &number);
  if (xcb_connection_has_error(c)) return Fail("cannot connect to the X server");
  const xcb_setup_t* setup = xcb_get_setup(c);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  for (int i = 0; i < number && screens.rem > 0; ++i) xcb_screen_next(&screens);
  const xcb_screen_t* screen = screens.data;

  const xcb_visualtype_t* visual = nullptr;
  for (xcb_depth_iterator_t d = xcb_screen_allowed_depths_iterator(screen); d.rem > 0;
       xcb_depth_next(&d)) {
    for (xcb_visualtype_iterator_t v = xcb_depth_visuals_iterator(d.data); v.rem > 0;
         xcb_visualtype_next(&v)) {
      if (v.data->visual_id == screen->root_visual) visual = v.data;
    }
  }
  if (visual == nullptr || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR) {
    return Fail("the screen is not true colour");
  }
  int bitsPerPixel = 0, pad = 0;
  for (xcb_format_iterator_t f = xcb_setup_pixmap_formats_iterator(setup); f.rem > 0;
       xcb_format_next(&f)) {
    if (f.data->depth == screen->root_depth) {
      bitsPerPixel = f.data->bits_per_pixel;
      pad = f.data->scanline_pad;
    }
  }
  if (bitsPerPixel % 8 != 0 || bitsPerPixel == 0) return Fail("unknown pixel size");
  const int width = screen->width_in_pixels, height = screen->height_in_pixels;
  const int bytes = bitsPerPixel / 8;
  const int stride = (width * bitsPerPixel + pad - 1) / pad * pad / 8;
  const bool lsbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
  const Channel red(visual->red_mask), green(visual->green_mask), blue(visual->blue_mask);

  std::printf("P6\n%d %d\n255\n", width, height);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * 3);
  // A row at a time: no request larger than the server takes.
  for (int y = 0; y < height; ++y) {
    xcb_get_image_reply_t* image = xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, 0, static_cast<std::int16_t>(y),
                      static_cast<std::uint16_t>(width), 1, ~0u),
        nullptr);
    if (image == nullptr || xcb_get_image_data_length(image) < stride) {
      return Fail("cannot read the screen");
    }
    const std::uint8_t* data = xcb_get_image_data(image);
    for (int x = 0; x < width; ++x) {
      std::uint32_t pixel = 0;
      for (int k = 0; k < bytes; ++k) {
        const int shift = 8 * (lsbFirst ? k : bytes - 1 - k);
        pixel |= std::uint32_t{data[x * bytes + k]} << shift;
      }
      out[x * 3] = red.Of(pixel);
      out[x * 3 + 1] = green.Of(pixel);
      out[x * 3 + 2] = blue.Of(pixel);
    }
    std::free(image);
    std::fwrite(out.data(), 1, out.size(), stdout);
  }
  xcb_disconnect(c);
  return std::fflush(stdout) == 0 ? 0 : 1;
}
