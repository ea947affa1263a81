/*
 * Turns a figure's design points into marks on the paper. Each helper first maps points through a
 * Placement, then traces a closed spline, blends an ellipse straight into the ink and cover
 * layers, or splits a closed outline into short strokes with gaps.
 */
#include "tools/paint/figure.h"

#include <cmath>

#include "tools/paint/noise.h"

namespace noctiva::paint {

void OutlinePath(cairo_t* cr, const Placement& at, const std::vector<BrushPoint>& pts) {
  std::size_t n = pts.size();
  // Closed Catmull-Rom spline as cubic Bezier segments.
  for (std::size_t i = 0; i < n; ++i) {
    // Indices wrap modulo n so the last segment runs back to the first point.
    BrushPoint p0 = at(pts[(i + n - 1) % n]), p1 = at(pts[i]), p2 = at(pts[(i + 1) % n]),
               p3 = at(pts[(i + 2) % n]);
    if (i == 0) cairo_move_to(cr, p1.x, p1.y);
    cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6.0f, p1.y + (p2.y - p0.y) / 6.0f,
                   p2.x - (p3.x - p1.x) / 6.0f, p2.y - (p3.y - p1.y) / 6.0f, p2.x, p2.y);
  }
  cairo_close_path(cr);
}

void Spot(Paper& paper, const Placement& at, float x, float y, float rx, float ry, float ink,
          bool covers) {
  BrushPoint c = at({x, y, 1.0f});
  Canvas shape = Shape(paper, [&](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    // Radii use only at.scale, so squeeze and angle move the centre but never stretch or turn the
    // ellipse.
    cairo_scale(cr, at.Length(rx), at.Length(ry));
    cairo_arc(cr, 0, 0, 1, 0, 6.2832);
    cairo_restore(cr);
    cairo_fill(cr);
  });
  for (std::size_t i = 0; i < shape.v.size(); ++i) {
    float a = shape.v[i];
    if (a <= 0.0f) continue;
    // Blends towards the target by coverage: ink 0.8 under a = 0.5 with target 0.2 becomes 0.5.
    paper.ink.v[i] += (ink - paper.ink.v[i]) * a;
    if (covers) paper.cover.v[i] = std::max(paper.cover.v[i], a);
  }
}

void BrokenOutline(Paper& paper, const Placement& at, const std::vector<BrushPoint>& pts,
                   float width, float ink, float dryness, std::uint32_t seed) {
  Random r(seed);
  std::size_t n = pts.size();
  std::size_t i = 0;
  int k = 0;
  while (i < n) {
    std::size_t len = 2 + static_cast<std::size_t>(r.Next() * 3.0f);
    std::vector<BrushPoint> run;
    // j runs to len inclusive, so neighbouring runs share an end point; at i + j == n the run
    // wraps to pts[0], closing the loop.
    for (std::size_t j = 0; j <= len && i + j <= n; ++j) {
      BrushPoint p = pts[(i + j) % n];
      p.pressure *= r.Range(0.6f, 1.1f);
      run.push_back(p);
    }
    // Runs that fail this draw are skipped, leaving the outline's gaps.
    if (run.size() >= 2 && r.Next() > 0.15f) {
      BrushStyle s{.width = width,
                   .ink = ink,
                   .dryness = dryness,
                   .bristles = 12,
                   .taper_in = 0.15f,
                   .taper_out = 0.35f,
                   .seed = seed * 41u + k};
      Stroke(paper, at(run), s);
    }
    i += len;
    ++k;
  }
}

}  // namespace noctiva::paint
