#include "tools/paint/motifs.h"

#include <algorithm>
#include <cmath>

#include "tools/paint/brush.h"
#include "tools/paint/noise.h"
#include "tools/paint/wash.h"

namespace noctiva::paint {

void GrassTuft(Paper& paper, float x, float y, float height, int blades, float ink,
               std::uint32_t seed) {
  Random r(seed);
  // Quick flicks from the root: each blade lands heavy and is thrown off
  // fast, curving as the wrist turns; one blade longer than the rest.
  int tallest = static_cast<int>(r.Next() * blades);
  for (int i = 0; i < blades; ++i) {
    float spread = (i + 0.5f) / blades - 0.5f;
    float lean = spread * 1.6f + r.Range(-0.25f, 0.25f);
    float h =
        height * (i == tallest ? 1.0f : r.Range(0.45f, 0.8f)) * (1.0f - 0.35f * std::abs(spread));
    float bx = x + spread * height * 0.2f;
    float tip_x = bx + std::sin(lean) * h, tip_y = y - std::cos(lean) * h;
    float bend = (lean >= 0.0f ? 1.0f : -1.0f) * r.Range(0.1f, 0.35f) * h;
    BrushStyle s;
    s.width = std::max(1.8f, height * 0.11f);
    s.ink = ink * r.Range(0.8f, 1.0f);
    s.dryness = 0.35f;
    s.bristles = 6;
    s.taper_in = 0.02f;
    s.taper_out = 0.85f;
    s.seed = seed * 31u + static_cast<std::uint32_t>(i);
    Stroke(paper,
           {{bx, y, 1.2f},
            {(bx + tip_x) * 0.5f + bend * 0.2f, (y + tip_y) * 0.5f, 0.8f},
            {tip_x + bend, tip_y + h * 0.1f, 0.2f}},
           s);
  }
}

void FadeEdge(Paper& paper, bool left_side, float world_width, std::uint32_t seed) {
  float x_edge =
      left_side ? paper.left : paper.left + static_cast<float>(paper.ink.width) / paper.scale;
  float dir = left_side ? 1.0f : -1.0f;
  float top = paper.top, bottom = paper.top + static_cast<float>(paper.ink.height) / paper.scale;
  Random r(seed);
  // The line where the loaded brush stopped, wandering down the sheet.
  auto boundary = [&](float reach, float phase) {
    return [=](cairo_t* cr) {
      cairo_move_to(cr, x_edge - dir * 40.0f, top - 40.0f);
      for (float y = top - 40.0f; y <= bottom + 40.0f; y += 8.0f) {
        float wander =
            0.16f * std::sin(y * 0.021f + phase) + 0.1f * std::sin(y * 0.057f + phase * 2.0f);
        cairo_line_to(cr, x_edge + dir * reach * (1.0f + wander), y);
      }
      cairo_line_to(cr, x_edge - dir * 40.0f, bottom + 40.0f);
      cairo_close_path(cr);
      cairo_fill(cr);
    };
  };
  float phase = r.Range(0.0f, 6.0f);
  // Washes laid one over another, each stopping a little short of the one
  // before: a dilute one reaching furthest with a ragged, bled edge, a
  // middle tone, and the black.
  const float reach[] = {1.25f, 0.85f, 0.5f};
  const float ink[] = {0.3f, 0.6f, 1.0f};
  for (int i = 0; i < 3; ++i)
    Wash(paper, Shape(paper, boundary(world_width * reach[i], phase + 0.9f * i)),
         {.ink = ink[i],
          .bleed = 22.0f - 6.0f * i,
          .rag = 0.8f,
          .rag_scale = 9.0f,
          .rim = 1.2f,
          .mottle = 0.25f,
          .mottle_scale = 16.0f,
          .covers = false,
          .seed = seed + static_cast<std::uint32_t>(i)});
  // The very margin is the stage's black.
  for (int y = 0; y < paper.ink.height; ++y)
    for (int x = 0; x < paper.ink.width; ++x) {
      float from_edge = dir * (paper.WorldX(x) - x_edge);
      if (from_edge < world_width * 0.12f) paper.ink.At(x, y) = 1.0f;
    }
}

void PaperTone(Paper& paper, float ink, std::uint32_t seed) {
  for (int y = 0; y < paper.ink.height; ++y) {
    for (int x = 0; x < paper.ink.width; ++x) {
      float n = Fbm(paper.WorldX(x), paper.WorldY(y), 90.0f, 2, seed);
      float& d = paper.ink.At(x, y);
      d = 1.0f - (1.0f - d) * (1.0f - (ink + (n - 0.5f) * 0.06f));
    }
  }
}

}  // namespace noctiva::paint
