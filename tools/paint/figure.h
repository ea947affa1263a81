// Shared means for painting figures: a placement that mirrors, shifts and
// scales a hand-designed figure into a picture's window, and the marks that
// figures are built from.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "tools/paint/brush.h"
#include "tools/paint/paper.h"
#include "tools/paint/wash.h"

namespace noctiva::paint {

// Maps design coordinates to world coordinates: optionally mirrored about the
// vertical line x = axis, then shifted, then scaled about (pivot_x, pivot_y).
struct Placement {
  bool mirror = false;
  float axis = 0.0f;
  float dx = 0.0f, dy = 0.0f;
  float scale = 1.0f;
  float pivot_x = 0.0f, pivot_y = 0.0f;
  float squeeze = 1.0f;  // extra horizontal scale: a figure turning edge-on
  float angle = 0.0f;    // turn about the pivot, radians; positive tips the top to the left

  BrushPoint operator()(BrushPoint p) const {
    float x = (mirror ? 2.0f * axis - p.x : p.x) + dx;
    float y = p.y + dy;
    float u = (x - pivot_x) * scale * squeeze, v = (y - pivot_y) * scale;
    float c = std::cos(angle), s = std::sin(angle);
    return {pivot_x + u * c + v * s, pivot_y - u * s + v * c, p.pressure};
  }
  std::vector<BrushPoint> operator()(const std::vector<BrushPoint>& pts) const {
    std::vector<BrushPoint> out;
    for (const BrushPoint& p : pts) out.push_back((*this)(p));
    return out;
  }
  float Length(float l) const { return l * scale; }
};

// A closed smooth outline through the points (design coordinates).
void OutlinePath(cairo_t* cr, const Placement& at, const std::vector<BrushPoint>& pts);

// Sets the ink inside an ellipse to `ink` (0 leaves bare paper): eyes, teeth.
void Spot(Paper& paper, const Placement& at, float x, float y, float rx, float ry, float ink,
          bool covers);

// A bold, broken outline along a closed shape: strokes over most of the
// boundary, some gaps left where the brush lifted.
void BrokenOutline(Paper& paper, const Placement& at, const std::vector<BrushPoint>& pts,
                   float width, float ink, float dryness, std::uint32_t seed);

}  // namespace noctiva::paint
