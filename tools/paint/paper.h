// A sheet to paint on: ink density and figure coverage at some multiple of the
// picture's resolution, placed in world (stage) coordinates so that parts of
// one figure painted on separate sheets line up.
#pragma once

#include <cairo.h>

#include <functional>

#include "tools/paint/canvas.h"

namespace noctiva::paint {

struct Paper {
  // A picture of width x height pixels whose top-left pixel lies at world
  // (left, top), painted at `scale` canvas pixels per world unit.
  Paper(float left, float top, int width, int height, int scale)
      : left(left),
        top(top),
        scale(scale),
        ink(width * scale, height * scale),
        cover(width * scale, height * scale) {}

  float left, top;
  int scale;
  Canvas ink;
  Canvas cover;

  float CanvasX(float world_x) const { return (world_x - left) * scale; }
  float CanvasY(float world_y) const { return (world_y - top) * scale; }
  float WorldX(int canvas_x) const { return left + (canvas_x + 0.5f) / scale; }
  float WorldY(int canvas_y) const { return top + (canvas_y + 0.5f) / scale; }
};

// Coverage of whatever `draw` fills, anti-aliased by cairo; `draw` works in
// world coordinates.
Canvas Shape(const Paper& paper, const std::function<void(cairo_t*)>& draw);

// Smooths a canvas with three box passes of the given radius in canvas pixels.
void Blur(Canvas& c, int radius);

// Lays a flat tone of ink over the whole sheet.
void Tone(Paper& paper, float ink);

}  // namespace noctiva::paint
