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
    // The plume: a few quick dry strokes drooping from the stem's head,
    // fanning out, the bristles running dry into feathery streaks.
    float hx = tx + bend, hy = ty + 4;
    float droop = std::sin(a) >= 0.0f ? 1.0f : -1.0f;
    for (int k = 0; k < 7; ++k) {
      float fan = 0.15f + 0.16f * k + r.Range(-0.08f, 0.08f);
      float len = height * r.Range(0.2f, 0.34f);
      // Each feather leaves the stem a little further down, starts as a
      // hair and spreads as the brush is pressed, then runs dry.
      float along = r.Range(0.0f, 0.3f) * len;
      float sx = hx + droop * along * 0.15f, sy = hy - 2 + along * 0.6f;
      float ex = sx + droop * std::sin(fan) * len, ey = sy + std::cos(fan) * len;
      BrushStyle plume{.width = 4.0f + 1.5f * (k % 3),
                       .ink = r.Range(0.2f, 0.4f),
                       .dryness = 0.92f,
                       .bristles = 16,
                       .taper_in = 0.35f,
                       .taper_out = 0.45f,
                       .seed = seed * 29u + static_cast<std::uint32_t>(i * 11 + k)};
      Stroke(p,
             {{sx, sy, 0.3f},
              {(sx + ex) * 0.5f + droop * len * 0.15f, (sy + ey) * 0.5f - len * 0.05f, 1.0f},
              {ex, ey, 0.6f}},
             plume);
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
       {.ink = 0.3f,
        .bleed = 1.2f,
        .rag = 0.3f,
        .rim = 1.0f,
        .mottle = 0.3f,
        .mottle_scale = 6.0f,
        .seed = 40});
  // The staves: a few dry strokes down the wood, the shadowed side darker.
  const float staves[][2] = {{103, 0.5f}, {115, 0.45f}, {128, 0.55f}, {137, 0.75f}};
  for (int i = 0; i < 4; ++i) {
    BrushStyle stave{.width = i == 3 ? 5.0f : 2.2f,
                     .ink = staves[i][1],
                     .dryness = 0.75f,
                     .bristles = i == 3 ? 10 : 5,
                     .taper_in = 0.1f,
                     .taper_out = 0.3f,
                     .seed = 44u + static_cast<std::uint32_t>(i)};
    float x = staves[i][0];
    Stroke(p, {{x, 421, 1.0f}, {x + 0.4f, 440, 0.9f}, {x + 0.8f, 457, 0.7f}}, stave);
  }
  // The sides, bold, each landing at the rim and dragged down.
  BrushStyle side{.width = 3.8f,
                  .ink = 1.0f,
                  .dryness = 0.5f,
                  .bristles = 10,
                  .taper_in = 0.05f,
                  .taper_out = 0.35f,
                  .seed = 41};
  Stroke(p, {{94, 413, 1.2f}, {96, 436, 1.0f}, {98, 458, 0.7f}}, side);
  side.seed = 42;
  Stroke(p, {{145, 413, 1.2f}, {143, 436, 1.0f}, {141, 457, 0.8f}}, side);
  side.seed = 43;
  side.width = 3.0f;
  Stroke(p, {{97, 457, 0.9f}, {119, 462, 1.0f}, {142, 456, 0.6f}}, side);
  // Two hoops, each one quick band across the staves.
  BrushStyle hoop{.width = 3.6f,
                  .ink = 0.95f,
                  .dryness = 0.6f,
                  .bristles = 12,
                  .taper_in = 0.05f,
                  .taper_out = 0.3f,
                  .seed = 50};
  Stroke(p, {{94, 425, 1.1f}, {119, 430, 1.0f}, {145, 425, 0.6f}}, hoop);
  hoop.seed = 51;
  Stroke(p, {{97, 448, 1.1f}, {119, 453, 1.0f}, {142, 448, 0.6f}}, hoop);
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
       {.ink = 0.85f, .bleed = 0.6f, .rag = 0.2f, .rim = 0.4f, .mottle = 0.15f, .seed = 52});
  BrushStyle rim{.width = 3.0f,
                 .ink = 1.0f,
                 .dryness = 0.35f,
                 .bristles = 10,
                 .taper_in = 0.05f,
                 .taper_out = 0.3f,
                 .seed = 53};
  Stroke(p,
         {{93, 413, 1.1f},
          {104, 419.5f, 1.0f},
          {119, 421, 1.0f},
          {134, 419.5f, 0.9f},
          {146, 413, 0.6f}},
         rim);
  rim.seed = 54;
  rim.width = 1.8f;
  rim.dryness = 0.7f;
  Stroke(p, {{96, 412, 0.6f}, {119, 407.5f, 1.0f}, {143, 411, 0.5f}}, rim);
}

void WellSweep(Paper& p) {
  // Two tall poles leaning together into a fork at the top, each one bold
  // stroke pressed hard at the top and dragged down until the brush runs
  // dry, then gone over once more with a drier brush.
  BrushStyle pole{.width = 10.0f,
                  .ink = 0.95f,
                  .dryness = 0.55f,
                  .bristles = 24,
                  .taper_in = 0.03f,
                  .taper_out = 0.2f,
                  .seed = 60};
  Stroke(p, {{262, 128, 1.2f}, {256, 260, 1.0f}, {247, 400, 0.9f}, {241, 472, 0.8f}}, pole);
  pole.seed = 61;
  pole.width = 8.0f;
  Stroke(p, {{251, 134, 1.2f}, {266, 300, 1.0f}, {281, 470, 0.8f}}, pole);
  BrushStyle grain{.width = 6.0f,
                   .ink = 0.9f,
                   .dryness = 0.85f,
                   .bristles = 14,
                   .taper_in = 0.1f,
                   .taper_out = 0.3f,
                   .seed = 68};
  Stroke(p, {{257, 220, 0.8f}, {250, 340, 1.0f}, {244, 450, 0.6f}}, grain);
  // The lashing where the poles cross: a few short strokes wrapped round.
  for (int i = 0; i < 3; ++i) {
    BrushStyle lash{.width = 2.6f,
                    .ink = 1.0f,
                    .dryness = 0.3f,
                    .bristles = 6,
                    .taper_in = 0.1f,
                    .taper_out = 0.4f,
                    .seed = 69u + static_cast<std::uint32_t>(i)};
    float y = 146.0f + 5.0f * i;
    Stroke(p, {{249, y, 0.7f}, {258, y + 2.5f, 1.0f}, {267, y + 0.5f, 0.6f}}, lash);
  }
  // The beam, slanting down from the far left over the fork to the weight:
  // two long strokes, the brush reloaded halfway, dry streaks along both.
  BrushStyle beam{.width = 8.5f,
                  .ink = 0.95f,
                  .dryness = 0.6f,
                  .bristles = 24,
                  .taper_in = 0.03f,
                  .taper_out = 0.25f,
                  .seed = 62};
  beam.dryness = 0.45f;
  Stroke(p, {{4, 27, 0.8f}, {80, 61, 1.0f}, {160, 98, 0.95f}, {240, 134, 0.8f}}, beam);
  beam.seed = 63;
  beam.dryness = 0.5f;
  beam.taper_out = 0.1f;
  Stroke(p, {{176, 106, 1.0f}, {256, 141, 1.0f}, {330, 174, 0.9f}, {390, 202, 0.7f}}, beam);
  // Stones bound to the short end: one lumpy stone in wash, bold on its
  // shadowed side, hung from the beam by a short rope.
  Canvas weight = Shape(p, [](cairo_t* cr) {
    cairo_move_to(cr, 346, 206);
    cairo_line_to(cr, 356, 198);
    cairo_line_to(cr, 370, 197);
    cairo_line_to(cr, 381, 205);
    cairo_line_to(cr, 384, 216);
    cairo_line_to(cr, 376, 224);
    cairo_line_to(cr, 358, 226);
    cairo_line_to(cr, 344, 219);
    cairo_close_path(cr);
    cairo_fill(cr);
  });
  Wash(p, weight,
       {.ink = 0.55f,
        .bleed = 1.0f,
        .rag = 0.4f,
        .rim = 1.2f,
        .mottle = 0.5f,
        .mottle_scale = 4.0f,
        .seed = 64});
  BrushStyle stone{.width = 4.2f,
                   .ink = 1.0f,
                   .dryness = 0.5f,
                   .bristles = 10,
                   .taper_in = 0.05f,
                   .taper_out = 0.45f,
                   .seed = 65};
  Stroke(p, {{381, 204, 1.1f}, {385, 216, 1.0f}, {376, 225, 0.8f}, {356, 227, 0.4f}}, stone);
  stone.seed = 66;
  stone.width = 2.4f;
  stone.dryness = 0.7f;
  Stroke(p, {{343, 219, 0.8f}, {346, 206, 1.0f}, {356, 198, 0.5f}}, stone);
  // Its lit top and one crack.
  BrushStyle lit{.width = 5.0f,
                 .ink = 0.7f,
                 .dryness = 0.7f,
                 .bristles = 8,
                 .taper_in = 0.2f,
                 .taper_out = 0.4f,
                 .lifts = true,
                 .seed = 76};
  Stroke(p, {{352, 206, 0.6f}, {362, 202, 1.0f}, {374, 204, 0.5f}}, lit);
  stone.seed = 77;
  stone.width = 1.8f;
  Stroke(p, {{366, 206, 0.5f}, {364, 214, 1.0f}, {370, 222, 0.4f}}, stone);
  BrushStyle rope{.width = 2.0f,
                  .ink = 0.95f,
                  .dryness = 0.4f,
                  .bristles = 5,
                  .taper_in = 0.05f,
                  .taper_out = 0.3f,
                  .seed = 67};
  Stroke(p, {{362, 188, 0.8f}, {363, 193, 1.0f}, {364, 199, 0.7f}}, rope);
  // The hanging pole that reaches down to the well, seen beyond the figure.
  BrushStyle hang{.width = 2.6f,
                  .ink = 0.85f,
                  .dryness = 0.6f,
                  .bristles = 7,
                  .taper_in = 0.02f,
                  .taper_out = 0.2f,
                  .seed = 72};
  Stroke(p, {{30, 40, 1.1f}, {31, 200, 0.9f}, {33, 330, 0.6f}}, hang);
  // The well curb in the grass behind the bucket.
  BrushStyle curb{.width = 5.0f, .ink = 0.85f, .dryness = 0.7f, .bristles = 14, .seed = 73};
  Stroke(p, {{8, 352, 1.1f}, {40, 346, 1.0f}, {72, 352, 0.6f}}, curb);
  curb.seed = 74;
  Stroke(p, {{6, 352, 1.1f}, {8, 392, 0.7f}}, curb);
  curb.seed = 75;
  Stroke(p, {{72, 352, 1.1f}, {70, 390, 0.7f}}, curb);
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
