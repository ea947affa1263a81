#include "tools/paint/motifs.h"

#include <algorithm>
#include <cmath>

#include "tools/paint/brush.h"
#include "tools/paint/noise.h"

namespace noctiva::paint {

void GrassTuft(Paper& paper, float x, float y, float height, int blades, float ink,
               std::uint32_t seed) {
  Random r(seed);
  for (int i = 0; i < blades; ++i) {
    float spread = (i + 0.5f) / blades - 0.5f;
    float lean = spread * 1.3f + r.Range(-0.2f, 0.2f);
    float h = height * r.Range(0.6f, 1.0f) * (1.0f - 0.4f * std::abs(spread));
    float bx = x + spread * height * 0.25f;
    float tip_x = bx + std::sin(lean) * h, tip_y = y - std::cos(lean) * h;
    float bend = r.Range(-0.25f, 0.25f) * h;
    BrushStyle s;
    s.width = std::max(1.6f, height * 0.09f);
    s.ink = ink * r.Range(0.75f, 1.0f);
    s.dryness = 0.45f;
    s.bristles = 5;
    s.taper_in = 0.05f;
    s.taper_out = 0.8f;
    s.seed = seed * 31u + i;
    Stroke(paper,
           {{bx, y, 1.0f},
            {(bx + tip_x) * 0.5f + bend * 0.3f, (y + tip_y) * 0.5f, 0.8f},
            {tip_x + bend * 0.2f, tip_y, 0.3f}},
           s);
  }
}

void FadeEdge(Paper& paper, bool left_side, float world_width, std::uint32_t seed) {
  Canvas& ink = paper.ink;
  for (int y = 0; y < ink.height; ++y) {
    for (int x = 0; x < ink.width; ++x) {
      float wx = paper.WorldX(x), wy = paper.WorldY(y);
      float from_edge = left_side ? wx - paper.left : paper.left + ink.width / paper.scale - wx;
      float n = (Fbm(wx, wy, 9.0f, 3, seed) - 0.5f) * 0.5f;
      float t = from_edge / world_width + n;
      if (t >= 1.0f) continue;
      float dark = 1.0f - std::clamp(t, 0.0f, 1.0f);
      float& d = ink.At(x, y);
      d = std::max(d, 1.0f - (1.0f - dark) * (1.0f - dark) * (1.0f - d));
    }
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
