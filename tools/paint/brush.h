// The bristle brush: a stroke along a spline through hand-placed points, laid
// by separate bristles whose ink runs out towards the end of a dry stroke,
// which leaves the streaks of a dry brush.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "tools/paint/paper.h"

namespace noctiva::paint {

struct BrushPoint {
  float x, y;             // world coordinates
  float pressure = 1.0f;  // scales the width
};

struct BrushStyle {
  float width = 6.0f;    // world units at full pressure
  float ink = 0.9f;      // density of a fully loaded bristle
  float dryness = 0.3f;  // 0: wet and solid; 1: bristles run dry early and streak
  int bristles = 18;
  float taper_in = 0.12f;  // share of the length over which the tip swells
  float taper_out = 0.3f;  // share of the length over which it lifts off
  bool covers = true;      // the stroke belongs to the figure (sprite coverage)
  // The figure's coverage follows the ink actually laid, so a dry stroke's
  // streaks and gaps stay open: tails and locks that dissolve into the paper.
  bool cover_streaks = false;
  // A clean damp brush: the bristles take ink off instead of laying it, which
  // lifts dry-brush highlights out of a wash.
  bool lifts = false;
  std::uint32_t seed = 1;
};

// Lays ink along the spline through the points.
void Stroke(Paper& paper, const std::vector<BrushPoint>& points, const BrushStyle& style);

// A damp clean brush along the spline: takes ink off, leaving a lighter path.
// `strength` is the share of ink removed at the middle of the brush.
void Lift(Paper& paper, const std::vector<BrushPoint>& points, float width, float strength,
          std::uint32_t seed);

// A short dab of ink at a point: a stroke of a few world units.
void Dab(Paper& paper, float x, float y, float size, float angle, const BrushStyle& style);

}  // namespace noctiva::paint
