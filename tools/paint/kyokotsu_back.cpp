// The well scene behind the ghost. It is copied to stage (0, 6), so its
// picture coordinates are stage coordinates less 6 in Y. The edge-on ghost
// rises out of the bucket at X 110 to 128 with its lower end at Y 433.
#include <cmath>

#include "tools/paint/brush.h"
#include "tools/paint/kyokotsu.h"
#include "tools/paint/motifs.h"
#include "tools/paint/noise.h"
#include "tools/paint/wash.h"

namespace noctiva::paint {
namespace {

// Pampas grass: long arching blades and feathery plumes on slender stems.
void Pampas(Paper& p, float x, float y, float height, float lean, std::uint32_t seed) {
  Random r(seed);
  for (int i = 0; i < 9; ++i) {
    float a = lean + r.Range(-0.9f, 0.9f);
    float h = height * r.Range(0.45f, 0.8f);
    float tx = x + std::sin(a) * h, ty = y - std::cos(a) * h * 0.8f;
    float droop = (a > lean ? 1.0f : -1.0f) * h * 0.25f;
    BrushStyle blade{.width = 2.6f,
                     .ink = r.Range(0.55f, 0.85f),
                     .dryness = 0.5f,
                     .bristles = 6,
                     .taper_in = 0.03f,
                     .taper_out = 0.75f,
                     .seed = seed * 19u + i};
    Stroke(p,
           {{x + r.Range(-4, 4), y, 1.0f},
            {(x + tx) * 0.5f, (y + ty) * 0.5f - h * 0.1f, 0.8f},
            {tx + droop, ty + h * 0.18f, 0.3f}},
           blade);
  }
  for (int i = 0; i < 4; ++i) {
    float a = lean + r.Range(-0.35f, 0.35f);
    float h = height * r.Range(0.85f, 1.05f);
    float tx = x + std::sin(a) * h, ty = y - std::cos(a) * h;
    BrushStyle stem{.width = 1.4f,
                    .ink = 0.7f,
                    .dryness = 0.3f,
                    .bristles = 3,
                    .taper_in = 0.02f,
                    .taper_out = 0.3f,
                    .seed = seed * 23u + i};
    float bend = r.Range(6.0f, 14.0f);
    Stroke(p, {{x, y, 1.0f}, {(x + tx) * 0.5f, (y + ty) * 0.5f, 1.0f}, {tx + bend, ty + 4, 0.8f}},
           stem);
    // The plume: short soft dabs hanging along the stem's head.
    for (int k = 0; k < 9; ++k) {
      float t = k / 9.0f;
      float px = tx + bend * (1.0f - t * 0.5f) - std::sin(a) * height * 0.22f * t;
      float py = ty + 4 + height * 0.2f * t;
      BrushStyle plume{.width = 2.2f,
                       .ink = 0.45f,
                       .dryness = 0.6f,
                       .bristles = 5,
                       .seed = seed * 29u + i * 11 + k};
      Dab(p, px, py, 9.0f * (1.0f - t * 0.5f), 1.1f + 0.3f * std::sin(k * 1.7f), plume);
    }
  }
}

void Bucket(Paper& p) {
  Canvas body = Shape(p, [](cairo_t* cr) {
    cairo_move_to(cr, 94, 414);
    cairo_line_to(cr, 98, 456);
    cairo_curve_to(cr, 110, 461, 130, 461, 141, 456);
    cairo_line_to(cr, 145, 414);
    cairo_close_path(cr);
    cairo_fill(cr);
  });
  Wash(p, body,
       {.ink = 0.32f,
        .bleed = 1.0f,
        .rag = 0.2f,
        .rim = 1.0f,
        .mottle = 0.2f,
        .mottle_scale = 8.0f,
        .seed = 40});
  BrushStyle line{.width = 2.8f, .ink = 0.95f, .dryness = 0.45f, .bristles = 9, .seed = 41};
  Stroke(p, {{94, 413, 0.9f}, {96, 436, 1.0f}, {98, 457, 0.8f}}, line);
  line.seed = 42;
  Stroke(p, {{145, 413, 0.9f}, {143, 436, 1.0f}, {141, 457, 0.8f}}, line);
  line.seed = 43;
  Stroke(p, {{97, 456, 0.8f}, {119, 461, 1.0f}, {142, 456, 0.7f}}, line);
  // Staves and hoops.
  BrushStyle stave{.width = 1.4f, .ink = 0.6f, .dryness = 0.6f, .bristles = 4, .seed = 44};
  for (int i = 0; i < 4; ++i) {
    stave.seed = 44 + i;
    float x = 104 + i * 10.5f;
    Stroke(p, {{x, 421, 0.8f}, {x + 0.5f, 456, 0.8f}}, stave);
  }
  BrushStyle hoop{.width = 2.6f, .ink = 0.9f, .dryness = 0.5f, .bristles = 8, .seed = 50};
  Stroke(p, {{95, 424, 0.8f}, {119, 429, 1.0f}, {144, 424, 0.8f}}, hoop);
  hoop.seed = 51;
  Stroke(p, {{97, 447, 0.8f}, {119, 452, 1.0f}, {142, 447, 0.8f}}, hoop);
  // The open mouth: a dark inside behind the rim.
  Canvas inside = Shape(p, [](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 119.5, 414);
    cairo_scale(cr, 25.0, 6.5);
    cairo_arc(cr, 0, 0, 1, 0, 6.2832);
    cairo_restore(cr);
    cairo_fill(cr);
  });
  Wash(p, inside,
       {.ink = 0.75f, .bleed = 0.6f, .rag = 0.1f, .rim = 0.4f, .mottle = 0.1f, .seed = 52});
  BrushStyle rim{.width = 2.4f, .ink = 1.0f, .dryness = 0.3f, .bristles = 8, .seed = 53};
  Stroke(p,
         {{94, 414, 0.8f},
          {104, 419.5f, 1.0f},
          {119, 421, 1.0f},
          {134, 419.5f, 1.0f},
          {145, 414, 0.8f}},
         rim);
}

void WellSweep(Paper& p) {
  // Two tall poles leaning together into a fork at the top.
  BrushStyle pole{.width = 8.0f,
                  .ink = 0.88f,
                  .dryness = 0.35f,
                  .bristles = 16,
                  .taper_in = 0.03f,
                  .taper_out = 0.15f,
                  .seed = 60};
  Stroke(p, {{262, 132, 0.8f}, {256, 260, 1.0f}, {246, 400, 1.0f}, {240, 470, 0.9f}}, pole);
  pole.seed = 61;
  pole.width = 6.0f;
  Stroke(p, {{252, 136, 0.7f}, {266, 300, 1.0f}, {280, 468, 0.9f}}, pole);
  // The beam, slanting down from the far left over the fork to the weight.
  BrushStyle beam{.width = 6.5f,
                  .ink = 0.92f,
                  .dryness = 0.25f,
                  .bristles = 18,
                  .taper_in = 0.02f,
                  .taper_out = 0.1f,
                  .seed = 62};
  Stroke(p, {{6, 28, 0.6f}, {130, 84, 0.9f}, {256, 140, 1.0f}, {356, 186, 0.9f}, {392, 203, 0.8f}},
         beam);
  // Stones bound to the short end.
  Canvas weight = Shape(p, [](cairo_t* cr) {
    cairo_arc(cr, 356, 192, 12, 0, 6.2832);
    cairo_fill(cr);
  });
  Wash(p, weight,
       {.ink = 0.55f,
        .bleed = 1.0f,
        .rag = 0.4f,
        .rim = 1.2f,
        .mottle = 0.3f,
        .mottle_scale = 4.0f,
        .seed = 63});
  // The hanging pole that reaches down to the well, seen beyond the figure.
  BrushStyle rope{.width = 2.0f,
                  .ink = 0.7f,
                  .dryness = 0.55f,
                  .bristles = 5,
                  .taper_in = 0.02f,
                  .taper_out = 0.1f,
                  .seed = 64};
  Stroke(p, {{30, 40, 0.8f}, {31, 200, 1.0f}, {33, 330, 0.8f}}, rope);
  // The well curb in the grass behind the bucket.
  BrushStyle curb{.width = 4.0f, .ink = 0.8f, .dryness = 0.6f, .bristles = 12, .seed = 65};
  Stroke(p, {{8, 352, 0.8f}, {40, 346, 1.0f}, {72, 352, 0.8f}}, curb);
  curb.seed = 66;
  Stroke(p, {{6, 352, 0.8f}, {8, 392, 1.0f}}, curb);
  curb.seed = 67;
  Stroke(p, {{72, 352, 0.8f}, {70, 390, 1.0f}}, curb);
}

}  // namespace

void PaintKyokotsuBack(Paper& p) {
  PaperTone(p, 0.133f, 5);
  // The ground in broad dry sweeps.
  Random r(7);
  const float sweeps[][4] = {
      {0, 392, 300, 22}, {120, 420, 440, 30}, {0, 452, 260, 32}, {200, 470, 440, 26}};
  for (int i = 0; i < 4; ++i) {
    BrushStyle s{.width = sweeps[i][3],
                 .ink = 0.34f,
                 .dryness = 0.75f,
                 .bristles = 30,
                 .taper_in = 0.06f,
                 .taper_out = 0.35f,
                 .seed = 70u + i};
    float x0 = sweeps[i][0], x1 = sweeps[i][2], y = sweeps[i][1];
    Stroke(p,
           {{x0, y, 0.7f},
            {(x0 * 2 + x1) / 3, y - r.Range(2, 6), 1.0f},
            {(x0 + x1 * 2) / 3, y + r.Range(-3, 3), 0.9f},
            {x1, y - 4, 0.6f}},
           s);
  }
  WellSweep(p);
  Pampas(p, 40, 470, 150, -0.25f, 80);
  Pampas(p, 330, 440, 130, 0.2f, 81);
  Pampas(p, 196, 470, 90, 0.1f, 82);
  GrassTuft(p, 160, 462, 22, 7, 0.85f, 83);
  GrassTuft(p, 84, 462, 18, 6, 0.85f, 84);
  GrassTuft(p, 290, 468, 20, 6, 0.8f, 85);
  Bucket(p);
  FadeEdge(p, false, 70.0f, 90);
}

}  // namespace noctiva::paint
