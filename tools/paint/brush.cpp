/*
 * Paints brush strokes into a Paper's ink and coverage canvases. SampleSpline turns the points
 * into a Catmull-Rom curve sampled about every half canvas pixel, each sample carrying position,
 * normal, half width and arc length. Stroke and Lift stamp soft discs per sample into a Layer,
 * where one stroke's marks combine by maximum, then merge its touched rectangle into the paper
 * once. Dab is a short three-point Stroke.
 */
#include "tools/paint/brush.h"

#include <algorithm>
#include <cmath>

#include "tools/paint/noise.h"

namespace noctiva::paint {
namespace {

struct Sample {
  float x, y;    // canvas pixels
  float nx, ny;  // unit normal
  float half;    // half width in canvas pixels before tapering
  float s;       // arc length in canvas pixels
};

// t = 0 gives p1 exactly and t = 1 gives p2; pressure is interpolated the same way and can
// overshoot.
BrushPoint CatmullRom(const BrushPoint& p0, const BrushPoint& p1, const BrushPoint& p2,
                      const BrushPoint& p3, float t) {
  float t2 = t * t, t3 = t2 * t;
  auto f = [&](float a, float b, float c, float d) {
    return 0.5f * (2.0f * b + (c - a) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t2 +
                   (3.0f * b - a - 3.0f * c + d) * t3);
  };
  return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y),
          f(p0.pressure, p1.pressure, p2.pressure, p3.pressure)};
}

// Samples the spline about every half canvas pixel.
std::vector<Sample> SampleSpline(const Paper& paper, const std::vector<BrushPoint>& pts,
                                 float width) {
  std::vector<BrushPoint> dense;
  std::size_t n = pts.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    // End segments reuse their own end point as the missing neighbour.
    const BrushPoint& p0 = pts[i == 0 ? 0 : i - 1];
    const BrushPoint& p3 = pts[std::min(i + 2, n - 1)];
    float len = std::hypot(pts[i + 1].x - pts[i].x, pts[i + 1].y - pts[i].y) * paper.scale;
    // Twice the length in canvas pixels gives half-pixel spacing: 10 world units at scale 4 is 40
    // pixels, 80 steps; at least 2.
    int steps = std::max(2, static_cast<int>(len * 2.0f));
    // k stops short of steps, so t = 1 comes from the next segment's start and the final point is
    // appended after the loop.
    for (int k = 0; k < steps; ++k)
      dense.push_back(CatmullRom(p0, pts[i], pts[i + 1], p3, static_cast<float>(k) / steps));
  }
  dense.push_back(pts.back());
  std::vector<Sample> out;
  float s = 0.0f;
  for (std::size_t i = 0; i < dense.size(); ++i) {
    const BrushPoint& a = dense[i == 0 ? 0 : i - 1];
    const BrushPoint& b = dense[std::min(i + 1, dense.size() - 1)];
    float tx = b.x - a.x, ty = b.y - a.y;
    float tl = std::hypot(tx, ty);
    // Coincident neighbours would divide by zero; such a sample gets a horizontal tangent.
    if (tl < 1e-6f) tx = 1.0f, ty = 0.0f, tl = 1.0f;
    if (i > 0)
      s += std::hypot(dense[i].x - dense[i - 1].x, dense[i].y - dense[i - 1].y) * paper.scale;
    out.push_back({paper.CanvasX(dense[i].x), paper.CanvasY(dense[i].y), -ty / tl, tx / tl,
                   0.5f * width * paper.scale * dense[i].pressure, s});
  }
  return out;
}

// The part of the canvas a stroke touches, and a scratch layer in which the
// stroke's own marks combine by maximum before they go onto the paper once.
struct Layer {
  explicit Layer(const Canvas& like)
      : amount(like.width, like.height), presence(like.width, like.height) {}
  Canvas amount;
  Canvas presence;
  // x1 < x0 marks an empty box, so the merge loops do nothing if no disc landed.
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;

  void Disc(float cx, float cy, float r, float value, float cover = 1.0f) {
    int ax = std::max(0, static_cast<int>(std::floor(cx - r - 1)));
    int ay = std::max(0, static_cast<int>(std::floor(cy - r - 1)));
    int bx = std::min(amount.width - 1, static_cast<int>(std::ceil(cx + r + 1)));
    int by = std::min(amount.height - 1, static_cast<int>(std::ceil(cy + r + 1)));
    // A disc wholly off the canvas leaves the box unchanged.
    if (ax > bx || ay > by) return;
    x0 = std::min(x0, ax), y0 = std::min(y0, ay), x1 = std::max(x1, bx), y1 = std::max(y1, by);
    for (int y = ay; y <= by; ++y) {
      for (int x = ax; x <= bx; ++x) {
        float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
        // One-pixel soft edge: with r = 2, a pixel centre at distance 1.5 gets 1, at 2 gets 0.5,
        // at 2.5 gets 0.
        float a = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
        if (a <= 0.0f) continue;
        float& p = presence.At(x, y);
        p = std::max(p, a * cover);
        float& m = amount.At(x, y);
        m = std::max(m, a * value);
      }
    }
  }
};

// 0 at or below e0, 1 at or above e1, 0.5 halfway.
float Smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void Stroke(Paper& paper, const std::vector<BrushPoint>& points, const BrushStyle& style) {
  if (points.size() < 2) return;
  std::vector<Sample> samples = SampleSpline(paper, points, style.width);
  // At least 1 keeps t finite for a zero-length stroke.
  float length = std::max(samples.back().s, 1.0f);
  Layer layer(paper.ink);
  Random random(style.seed);
  int n = std::max(style.bristles, 1);
  for (int b = 0; b < n; ++b) {
    // Bristle b sits in the b-th of n slots across [-1, 1], jittered within 20–80% of it: n = 2, b
    // = 0, jitter 0.5 gives -0.5.
    float offset = n == 1 ? 0.0f : -1.0f + 2.0f * (b + random.Range(0.2f, 0.8f)) / n;
    offset = std::clamp(offset, -1.0f, 1.0f);
    // Outer bristles hold less ink and run dry first.
    float edge = std::abs(offset);
    float load = style.ink * (1.0f - 0.35f * edge * edge) * random.Range(0.85f, 1.0f);
    // The share of the length where this bristle gives out; with dryness 0 it is 1, so ink still
    // fades over the last 12%.
    float runs_out = 1.0f - style.dryness * std::pow(random.Next(), 0.6f) * (0.6f + 0.6f * edge);
    float grain = random.Range(0.0f, 100.0f);
    std::uint32_t bseed = style.seed * 7919u + static_cast<std::uint32_t>(b);
    for (const Sample& smp : samples) {
      float t = smp.s / length;
      // The 0.02 shift, the 1.02 edge and the 0.25 and 0.15 floors keep both tips above zero
      // width.
      float swell = Smooth(0.0f, style.taper_in, t + 0.02f);
      float lift = 1.0f - Smooth(1.0f - style.taper_out, 1.02f, t);
      float half = smp.half * std::max(swell, 0.25f) * std::max(lift, 0.15f);
      // A tapering tip gathers the bristles towards the middle.
      float r = std::max(half * 1.7f / n, 0.6f);
      float fade = 1.0f - Smooth(runs_out - 0.12f, runs_out, t);
      // t only grows and fade only falls with it, so no later sample could lay ink.
      if (fade <= 0.0f) break;
      // Streaks: a dry bristle skips along the paper's tooth.
      float skip =
          ValueNoise(smp.s / (2.5f * paper.scale) + grain, static_cast<float>(b) * 1.7f, bseed);
      float dry = style.dryness * (0.35f + t);
      float streak = Smooth(dry * 0.75f - 0.1f, dry * 0.75f + 0.1f, skip);
      if (style.dryness <= 0.0f) streak = 1.0f;
      // Skipped stretches still get a quarter of the ink.
      float value = load * fade * (0.25f + 0.75f * streak);
      float cx = smp.x + smp.nx * offset * half;
      float cy = smp.y + smp.ny * offset * half;
      // Below 35% of a full load no coverage, above 60% full; the 1e-3 floor avoids dividing by
      // zero.
      float cover =
          style.cover_streaks ? Smooth(0.35f, 0.6f, value / std::max(style.ink, 1e-3f)) : 1.0f;
      layer.Disc(cx, cy, r, value, cover);
    }
  }
  for (int y = layer.y0; y <= layer.y1; ++y) {
    for (int x = layer.x0; x <= layer.x1; ++x) {
      if (style.lifts) {
        // Removes the amount as a share of the ink there: 0.4 takes 40%; clamping at 1 keeps ink
        // from going negative. Coverage is untouched.
        paper.ink.At(x, y) *= 1.0f - std::min(layer.amount.At(x, y), 1.0f);
        continue;
      }
      paper.ink.Deposit(x, y, layer.amount.At(x, y));
      if (style.covers) {
        float& c = paper.cover.At(x, y);
        c = std::max(c, layer.presence.At(x, y));
      }
    }
  }
}

void Lift(Paper& paper, const std::vector<BrushPoint>& points, float width, float strength,
          std::uint32_t seed) {
  if (points.size() < 2) return;
  std::vector<Sample> samples = SampleSpline(paper, points, width);
  float length = std::max(samples.back().s, 1.0f);
  Layer layer(paper.ink);
  for (const Sample& smp : samples) {
    float t = smp.s / length;
    // 40% of the half width at both ends, full at the middle.
    float half = smp.half * (0.4f + 0.6f * std::sin(3.14159265f * t));
    float n = ValueNoise(smp.s / (3.0f * paper.scale), 0.0f, seed);
    layer.Disc(smp.x, smp.y, std::max(half, 0.6f), strength * (0.6f + 0.4f * n));
  }
  for (int y = layer.y0; y <= layer.y1; ++y)
    for (int x = layer.x0; x <= layer.x1; ++x) paper.ink.At(x, y) *= 1.0f - layer.amount.At(x, y);
}

void Dab(Paper& paper, float x, float y, float size, float angle, const BrushStyle& style) {
  float dx = std::cos(angle) * size * 0.5f, dy = std::sin(angle) * size * 0.5f;
  BrushStyle s = style;
  // Fixed tapers replace the caller's, so every dab swells and lifts alike.
  s.taper_in = 0.3f;
  s.taper_out = 0.5f;
  Stroke(paper, {{x - dx, y - dy, 0.7f}, {x, y, 1.0f}, {x + dx, y + dy, 0.6f}}, s);
}

}  // namespace noctiva::paint
