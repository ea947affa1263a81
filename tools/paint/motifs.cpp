#include "tools/paint/motifs.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
  // The line where a loaded brush stopped, wandering down the sheet: a slow
  // swing, bays and tongues a few tens of units across and a fringe of small
  // teeth, so that no two washes stop along the same curve.
  auto reach_at = [&](float y, float reach, float phase, std::uint32_t s) {
    float swing = 0.2f * std::sin(y * 0.019f + phase) + 0.12f * std::sin(y * 0.053f + phase * 2.0f);
    float bays = 1.4f * (Fbm(phase * 40.0f, y, 30.0f, 4, s) - 0.5f);
    return reach * (1.0f + swing + bays);
  };
  auto boundary = [&](float reach, float phase, std::uint32_t s) {
    return [=, &reach_at](cairo_t* cr) {
      cairo_move_to(cr, x_edge - dir * 40.0f, top - 40.0f);
      for (float y = top - 40.0f; y <= bottom + 40.0f; y += 3.0f)
        cairo_line_to(cr, x_edge + dir * reach_at(y, reach, phase, s), y);
      cairo_line_to(cr, x_edge - dir * 40.0f, bottom + 40.0f);
      cairo_close_path(cr);
      cairo_fill(cr);
    };
  };
  float phase = r.Range(0.0f, 6.0f);
  // Thin washes laid one over another, each stopping short of the one before
  // at its own ragged line with its own dried rim: the tone deepens towards
  // the margin by many small uneven steps rather than a few flat ones.
  constexpr int kWashes = 7;
  for (int i = 0; i < kWashes; ++i) {
    float f = static_cast<float>(i) / (kWashes - 1);
    float reach = world_width * (1.35f - 1.05f * f);
    std::uint32_t s = seed * 11u + static_cast<std::uint32_t>(i);
    Wash(paper, Shape(paper, boundary(reach, phase + 0.9f * i, s)),
         {.ink = 0.14f + 0.26f * f * f,
          .bleed = 10.0f - 5.0f * f,
          .rag = 0.9f,
          .rag_scale = 4.0f + 3.0f * r.Next(),
          .rim = 1.4f,
          .mottle = 0.45f,
          .mottle_scale = 9.0f + 6.0f * r.Next(),
          .covers = false,
          .seed = s});
  }
  // The black itself, laid wet so its edge bleeds out in bays and tongues.
  Wash(paper, Shape(paper, boundary(world_width * 0.42f, phase + 7.0f, seed * 11u + 50u)),
       {.ink = 1.0f,
        .bleed = 6.0f,
        .rag = 0.9f,
        .rag_scale = 5.0f,
        .rim = 0.6f,
        .mottle = 0.1f,
        .mottle_scale = 12.0f,
        .covers = false,
        .seed = seed * 11u + 50u});
  // The wide brush dragged down the sheet along the fade, loaded at the
  // margin and running dry inwards: streaks that comb the washes into the black.
  for (int i = 0; i < 5; ++i) {
    float reach = world_width * r.Range(0.25f, 0.75f);
    float y0 = top + r.Range(-30.0f, 120.0f), y1 = bottom - r.Range(-30.0f, 140.0f);
    BrushStyle drag{.width = world_width * r.Range(0.2f, 0.32f),
                    .ink = r.Range(0.45f, 0.7f),
                    .dryness = 0.9f,
                    .bristles = 26,
                    .taper_in = 0.08f,
                    .taper_out = 0.4f,
                    .covers = false,
                    .seed = seed * 29u + static_cast<std::uint32_t>(i)};
    std::vector<BrushPoint> path;
    for (int k = 0; k <= 4; ++k) {
      float y = y0 + (y1 - y0) * k / 4.0f;
      path.push_back(
          {x_edge + dir * reach_at(y, reach, phase + 2.0f * i, drag.seed), y, 1.1f - 0.12f * k});
    }
    Stroke(paper, path, drag);
  }
  // The very margin is the stage's black, its edge frayed.
  for (int y = 0; y < paper.ink.height; ++y)
    for (int x = 0; x < paper.ink.width; ++x) {
      float wx = paper.WorldX(x), wy = paper.WorldY(y);
      float from_edge = dir * (wx - x_edge);
      float fray = world_width * 0.12f * (1.0f + 0.9f * (Fbm(wx, wy, 5.0f, 3, seed + 99u) - 0.5f));
      if (from_edge < fray) paper.ink.At(x, y) = 1.0f;
    }
}

void PaperTone(Paper& paper, float ink, std::uint32_t seed) {
  for (int y = 0; y < paper.ink.height; ++y) {
    for (int x = 0; x < paper.ink.width; ++x) {
      float n = Fbm(paper.WorldX(x), paper.WorldY(y), 90.0f, 2, seed);
      float& d = paper.ink.At(x, y);
      d = 1.0f - (1.0f - d) * (1.0f - (ink + (n - 0.5f) * 0.035f));
    }
  }
}

}  // namespace noctiva::paint
