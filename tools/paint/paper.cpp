/*
 * Turns cairo drawings into coverage canvases, and blurs and tones canvases. Shape renders into an
 * 8-bit alpha surface whose user space is world coordinates, then reads the bytes back as 0..1
 * values; Blur runs three box passes over rows and then columns; Tone adds ink by multiplying what
 * each pixel lets through.
 */
#include "tools/paint/paper.h"

#include <algorithm>

namespace noctiva::paint {

Canvas Shape(const Paper& paper, const std::function<void(cairo_t*)>& draw) {
  int w = paper.ink.width, h = paper.ink.height;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, paper.scale, paper.scale);
  // Translating after scaling maps world (left, top) to canvas (0, 0), matching Paper::CanvasX and
  // CanvasY.
  cairo_translate(cr, -paper.left, -paper.top);
  draw(cr);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  Canvas out(w, h);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.At(x, y) = data[y * stride + x] * (1.0f / 255.0f);
  cairo_surface_destroy(surface);
  return out;
}

namespace {

void BoxPass(const float* in, float* out, int n, int stride, int r) {
  float sum = 0.0f;
  float norm = 1.0f / static_cast<float>(2 * r + 1);
  // Edge pixels repeat beyond both ends, so the first window sums clamped samples.
  for (int i = -r; i <= r; ++i) sum += in[std::clamp(i, 0, n - 1) * stride];
  for (int i = 0; i < n; ++i) {
    out[i * stride] = sum * norm;
    // The window slides by adding its entering sample and removing its leaving one.
    sum += in[std::min(i + r + 1, n - 1) * stride] - in[std::max(i - r, 0) * stride];
  }
}

}  // namespace

void Blur(Canvas& c, int radius) {
  if (radius <= 0) return;
  std::vector<float> tmp(c.v.size());
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < c.height; ++y)
      BoxPass(&c.v[static_cast<std::size_t>(y) * c.width],
              &tmp[static_cast<std::size_t>(y) * c.width], c.width, 1, radius);
    for (int x = 0; x < c.width; ++x) BoxPass(&tmp[x], &c.v[x], c.height, c.width, radius);
  }
}

void Tone(Paper& paper, float ink) {
  // Transmittances multiply: d 0.5 under ink 0.5 becomes 0.75.
  for (float& d : paper.ink.v) d = 1.0f - (1.0f - d) * (1.0f - ink);
}

}  // namespace noctiva::paint
