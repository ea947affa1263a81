/*
 * Lays one ink wash on paper. It finds the shape's bounding box and blurs a copy of that region to
 * spread the edge. Noise then shifts a smoothstep threshold to make the edge ragged. Finally it
 * deposits ink that is denser where the wash is stronger than its own blurred surroundings,
 * mottled by a second noise.
 */
#include "tools/paint/wash.h"

#include <algorithm>
#include <cmath>

#include "tools/paint/noise.h"

namespace noctiva::paint {

void Wash(Paper& paper, const Canvas& shape, const WashStyle& style) {
  // Work only on the shape's bounding box, grown by the bleed.
  int x0 = shape.width, y0 = shape.height, x1 = -1, y1 = -1;
  for (int y = 0; y < shape.height; ++y)
    for (int x = 0; x < shape.width; ++x)
      if (shape.At(x, y) > 0.0f) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  // An empty shape deposits nothing.
  if (x1 < 0) return;
  int radius = std::max(1, static_cast<int>(style.bleed * paper.scale * 0.6f));
  // This leaves room for the blur to spread past the shape. With bleed 2 and paper scale 4, the
  // radius is 4 (4.8 truncated) and the margin is 18 pixels.
  int margin = radius * 4 + 2;
  x0 = std::max(0, x0 - margin), y0 = std::max(0, y0 - margin);
  x1 = std::min(shape.width - 1, x1 + margin), y1 = std::min(shape.height - 1, y1 + margin);
  Canvas soft(x1 - x0 + 1, y1 - y0 + 1);
  for (int y = 0; y < soft.height; ++y)
    for (int x = 0; x < soft.width; ++x) soft.At(x, y) = shape.At(x + x0, y + y0);
  Blur(soft, radius);

  // Ragged edge: noise shifts the level at which the wash stops.
  Canvas body(soft.width, soft.height);
  for (int y = 0; y < soft.height; ++y) {
    for (int x = 0; x < soft.width; ++x) {
      // Noise is sampled in world coordinates, so the pattern keeps its size whatever the paper's
      // scale.
      float wx = paper.WorldX(x + x0), wy = paper.WorldY(y + y0);
      float n = Fbm(wx, wy, style.rag_scale, 3, style.seed) - 0.5f;
      float level = soft.At(x, y) + n * style.rag;
      // This is a smoothstep from level 0.2 to 0.8. A level of 0.5 gives t 0.5 and a body of 0.5,
      // and below 0.2 nothing is laid.
      float t = std::clamp((level - 0.2f) / 0.6f, 0.0f, 1.0f);
      body.At(x, y) = t * t * (3.0f - 2.0f * t);
    }
  }
  // The rim: pigment gathers where the wash is stronger than its surroundings.
  Canvas around = body;
  Blur(around, std::max(1, static_cast<int>(1.2f * paper.scale)));
  for (int y = 0; y < body.height; ++y) {
    for (int x = 0; x < body.width; ++x) {
      float a = body.At(x, y);
      if (a <= 0.0f) continue;
      float wx = paper.WorldX(x + x0), wy = paper.WorldY(y + y0);
      float rim = std::max(0.0f, a - around.At(x, y)) * 3.0f;
      float mottle = Fbm(wx, wy, style.mottle_scale, 2, style.seed + 17u) - 0.5f;
      // With the default ink of 0.35 and no rim or mottle, a pixel of full body receives 0.35.
      float d = style.ink * a * (1.0f + style.rim * rim) * (1.0f + style.mottle * 2.0f * mottle);
      paper.ink.Deposit(x + x0, y + y0, std::clamp(d, 0.0f, 1.0f));
      if (style.covers) {
        float& c = paper.cover.At(x + x0, y + y0);
        c = std::max(c, a);
      }
    }
  }
}

}  // namespace noctiva::paint
