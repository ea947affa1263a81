// The mud-field landscape behind the mud creature. It is copied to stage X 200,
// so everything here is placed in stage coordinates from X 200 to 640.
#include <algorithm>
#include <cmath>

#include "tools/paint/brush.h"
#include "tools/paint/dorotabo.h"
#include "tools/paint/motifs.h"
#include "tools/paint/noise.h"
#include "tools/paint/wash.h"

namespace noctiva::paint {
namespace {

using Path = std::vector<BrushPoint>;

void Polygon(cairo_t* cr, std::initializer_list<std::pair<float, float>> pts) {
  bool first = true;
  for (auto [x, y] : pts) {
    if (first)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
    first = false;
  }
  cairo_close_path(cr);
  cairo_fill(cr);
}

// A bank between two fields: one or two long bold strokes, each landing
// dark and heavy and running out dry, a pale dry stroke along the bank's
// top and a few tufts of grass flicked along it.
void Bank(Paper& p, const Path& line, float thickness, std::uint32_t seed) {
  Random r(seed);
  std::size_t cut = line.size() >= 5 ? 2 + static_cast<std::size_t>(r.Next() * (line.size() - 4))
                                     : line.size() - 1;
  for (int part = 0; part < 2; ++part) {
    Path run;
    std::size_t from = part == 0 ? 0 : cut, to = part == 0 ? cut : line.size() - 1;
    if (to <= from) continue;
    for (std::size_t i = from; i <= to; ++i) {
      float t = static_cast<float>(i - from) / (to - from);
      BrushPoint q = line[i];
      q.y += thickness * 0.5f;
      q.pressure = (1.2f - 0.7f * t) * q.pressure;
      run.push_back(q);
    }
    BrushStyle edge{.width = thickness * 0.6f,
                    .ink = 0.95f,
                    .dryness = 0.7f,
                    .bristles = 16,
                    .taper_in = 0.1f,
                    .taper_out = 0.45f,
                    .seed = seed + static_cast<std::uint32_t>(part)};
    Stroke(p, run, edge);
  }
  Path upper;
  for (std::size_t i = 0; i < line.size(); ++i)
    upper.push_back({line[i].x + 6, line[i].y - thickness * 0.5f, 0.9f - 0.4f * i / line.size()});
  BrushStyle top{.width = thickness * 0.6f,
                 .ink = 0.45f,
                 .dryness = 0.85f,
                 .bristles = 12,
                 .taper_in = 0.2f,
                 .taper_out = 0.5f,
                 .seed = seed + 5};
  Stroke(p, upper, top);
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (r.Next() < 0.5f) continue;
    float t = r.Range(0.2f, 0.8f);
    float x = line[i].x + (line[i + 1].x - line[i].x) * t;
    float y = line[i].y + (line[i + 1].y - line[i].y) * t - thickness * 0.1f;
    GrassTuft(p, x, y, thickness * r.Range(1.8f, 2.8f), 3 + static_cast<int>(r.Next() * 3), 0.9f,
              seed * 13u + static_cast<std::uint32_t>(i));
  }
}

// Foliage as the brush makes it: a pale wash under a dozen broad presses
// of the brush's side, darker towards the top where the leaves overlap.
void Bush(Paper& p, float cx, float cy, float size, std::uint32_t seed) {
  Random r(seed);
  Canvas body = Shape(p, [&](cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1.0, 0.6);
    cairo_arc(cr, 0, 0, size * 0.9f, 0, 6.2832);
    cairo_restore(cr);
    cairo_fill(cr);
  });
  Wash(p, body,
       {.ink = 0.25f,
        .bleed = 5.0f,
        .rag = 0.8f,
        .rag_scale = 6.0f,
        .rim = 1.2f,
        .mottle = 0.3f,
        .mottle_scale = 8.0f,
        .seed = seed});
  // Branches first, quick and dry, then the leaves: flat presses of the
  // brush's side, long and narrow, laid in clumps that tilt the same way,
  // pale ones first and the darkest last, densest under the crown.
  BrushStyle twig{.width = size * 0.09f,
                  .ink = 0.8f,
                  .dryness = 0.5f,
                  .bristles = 5,
                  .taper_in = 0.05f,
                  .taper_out = 0.6f,
                  .seed = seed + 7};
  for (int i = 0; i < 3; ++i) {
    float a = -0.6f + 0.6f * i + r.Range(-0.2f, 0.2f);
    twig.seed = seed + 7u + static_cast<std::uint32_t>(i);
    Stroke(p,
           {{cx + r.Range(-2.0f, 2.0f), cy + size * 0.55f, 1.0f},
            {cx + std::sin(a) * size * 0.4f, cy + size * 0.1f, 0.8f},
            {cx + std::sin(a) * size * 0.8f, cy - size * 0.3f, 0.3f}},
           twig);
  }
  BrushStyle leaf{.width = size * 0.2f,
                  .ink = 0.7f,
                  .dryness = 0.4f,
                  .bristles = 10,
                  .taper_in = 0.25f,
                  .taper_out = 0.5f,
                  .seed = seed};
  constexpr int kLeaves = 26;
  for (int i = 0; i < kLeaves; ++i) {
    float order = static_cast<float>(i) / kLeaves;
    float a = r.Range(0.0f, 6.2832f);
    float rr = size * 0.9f * std::sqrt(r.Next());
    float x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr * 0.55f;
    leaf.seed = seed * 17u + static_cast<std::uint32_t>(i);
    float high = std::clamp((cy - y) / size + 0.5f, 0.0f, 1.0f);
    leaf.ink = (0.3f + 0.65f * order) * (0.75f + 0.25f * high) * r.Range(0.85f, 1.0f);
    leaf.width = size * r.Range(0.14f, 0.24f);
    Dab(p, x, y, size * r.Range(0.35f, 0.55f), r.Range(-0.55f, -0.1f), leaf);
  }
}

void Fence(Paper& p) {
  // Posts: each one bold press from the top, running dry towards the ground.
  BrushStyle post{.width = 4.6f,
                  .ink = 1.0f,
                  .dryness = 0.45f,
                  .bristles = 14,
                  .taper_in = 0.03f,
                  .taper_out = 0.12f,
                  .seed = 300};
  const float xs[] = {480, 514, 551, 584, 620};
  for (int i = 0; i < 5; ++i) {
    float x = xs[i], lean = (i % 2 == 0 ? 2.5f : -2.0f);
    post.seed = 300 + i;
    Stroke(p,
           {{x + lean, 136.0f - i * 3.0f, 1.15f},
            {x + lean * 0.3f, 160.0f, 1.0f},
            {x, 186.0f, 1.0f},
            {x - lean * 0.5f, 210.0f - i, 1.0f}},
           post);
  }
  // Rails: one quick dry sweep each.
  BrushStyle rail{.width = 4.0f,
                  .ink = 0.9f,
                  .dryness = 0.75f,
                  .bristles = 12,
                  .taper_in = 0.04f,
                  .taper_out = 0.4f,
                  .seed = 320};
  Stroke(p, {{466, 158, 1.1f}, {540, 150, 0.9f}, {642, 141, 0.5f}}, rail);
  rail.seed = 321;
  Stroke(p, {{470, 186, 1.1f}, {545, 181, 0.9f}, {642, 178, 0.5f}}, rail);
}

void StonePost(Paper& p) {
  Canvas stone = Shape(p, [](cairo_t* cr) {
    Polygon(cr, {{578, 246}, {596, 240}, {603, 248}, {604, 318}, {577, 322}});
  });
  Wash(p, stone,
       {.ink = 0.3f,
        .bleed = 1.0f,
        .rag = 0.4f,
        .rim = 1.2f,
        .mottle = 0.5f,
        .mottle_scale = 5.0f,
        .seed = 400});
  // The shadowed side in one broad dry stroke, the lit edge in one bold line.
  BrushStyle side{.width = 10.0f,
                  .ink = 0.75f,
                  .dryness = 0.8f,
                  .bristles = 16,
                  .taper_in = 0.1f,
                  .taper_out = 0.3f,
                  .seed = 403};
  Stroke(p, {{598, 250, 1.0f}, {598, 290, 0.9f}, {597, 318, 0.7f}}, side);
  BrushStyle line{.width = 4.5f,
                  .ink = 1.0f,
                  .dryness = 0.55f,
                  .bristles = 12,
                  .taper_in = 0.05f,
                  .taper_out = 0.4f,
                  .seed = 401};
  Stroke(p, {{580, 246, 1.2f}, {576, 285, 1.0f}, {578, 322, 0.7f}}, line);
  line.seed = 402;
  line.width = 3.2f;
  Stroke(p, {{578, 247, 1.1f}, {592, 239, 1.0f}, {603, 248, 0.7f}, {605, 290, 0.4f}}, line);
  GrassTuft(p, 574, 322, 16, 4, 0.9f, 404);
  GrassTuft(p, 606, 320, 11, 3, 0.85f, 405);
}

// A broad, loaded-then-dry horizontal sweep of dilute ink: the fields.
void Sweep(Paper& p, float x0, float y0, float x1, float y1, float width, float ink,
           std::uint32_t seed) {
  float mx = (x0 + x1) * 0.5f, my = (y0 + y1) * 0.5f;
  Random r(seed);
  BrushStyle s{.width = width,
               .ink = ink,
               .dryness = 0.75f,
               .bristles = 30,
               .taper_in = 0.06f,
               .taper_out = 0.35f,
               .seed = seed};
  Stroke(p,
         {{x0, y0, 0.7f},
          {mx - 40, my + r.Range(-4, 4), 1.0f},
          {mx + 40, my + r.Range(-4, 4), 0.9f},
          {x1, y1, 0.6f}},
         s);
}

}  // namespace

void PaintDorotaboBack(Paper& p) {
  PaperTone(p, 0.133f, 1);
  // Mist low over the far fields.
  Canvas far = Shape(p, [](cairo_t* cr) {
    Polygon(cr,
            {{200, 206}, {300, 196}, {420, 204}, {520, 194}, {640, 200}, {640, 226}, {200, 232}});
  });
  Wash(p, far,
       {.ink = 0.12f,
        .bleed = 8.0f,
        .rag = 0.7f,
        .rim = 0.6f,
        .mottle = 0.1f,
        .mottle_scale = 30.0f,
        .seed = 2});
  // The mud field in broad dry sweeps, leaving paper between them.
  Sweep(p, 210, 236, 520, 230, 16, 0.36f, 20);
  Sweep(p, 300, 262, 640, 256, 26, 0.4f, 21);
  Sweep(p, 205, 318, 470, 312, 30, 0.38f, 22);
  Sweep(p, 420, 366, 640, 360, 34, 0.42f, 23);
  Sweep(p, 210, 430, 520, 424, 40, 0.4f, 24);
  Sweep(p, 470, 470, 640, 466, 28, 0.42f, 25);
  // The pool the creature rises from: wet mud in layers, a pale wide wash,
  // a darker one inside with a bled rim, the far edge darkest under the
  // bank, and the sky's reflections left as bare paper.
  auto pool = [](float grow) {
    return [grow](cairo_t* cr) {
      cairo_move_to(cr, 340 - grow, 324);
      cairo_curve_to(cr, 356, 306 - grow, 392, 304 - grow, 412, 300 - grow);
      cairo_curve_to(cr, 440, 294 - grow, 462, 304 - grow, 490, 300 - grow);
      cairo_curve_to(cr, 522, 296 - grow, 560 + grow, 312, 546 + grow, 326);
      cairo_curve_to(cr, 538, 338 + grow, 520, 334 + grow, 500, 342 + grow);
      cairo_curve_to(cr, 470, 352 + grow, 420, 344 + grow, 396, 350 + grow);
      cairo_curve_to(cr, 364, 354 + grow, 326 - grow, 342, 340 - grow, 324);
      cairo_fill(cr);
    };
  };
  Wash(p, Shape(p, pool(7.0f)),
       {.ink = 0.22f,
        .bleed = 6.0f,
        .rag = 0.8f,
        .rag_scale = 8.0f,
        .rim = 0.6f,
        .mottle = 0.3f,
        .mottle_scale = 14.0f,
        .seed = 3});
  Wash(p, Shape(p, pool(0.0f)),
       {.ink = 0.4f,
        .bleed = 3.5f,
        .rag = 0.95f,
        .rag_scale = 5.0f,
        .rim = 0.45f,
        .mottle = 0.3f,
        .mottle_scale = 10.0f,
        .seed = 4});
  BrushStyle far_edge{.width = 7.0f,
                      .ink = 0.85f,
                      .dryness = 0.4f,
                      .bristles = 18,
                      .taper_in = 0.06f,
                      .taper_out = 0.45f,
                      .seed = 9};
  Stroke(p, {{350, 314, 1.2f}, {380, 303, 1.0f}, {440, 299, 0.9f}, {500, 302, 0.6f}}, far_edge);
  BrushStyle shine{.width = 4.0f,
                   .ink = 0.9f,
                   .dryness = 0.45f,
                   .bristles = 10,
                   .taper_in = 0.2f,
                   .taper_out = 0.4f,
                   .lifts = true,
                   .seed = 10};
  const float rip[][3] = {{372, 322, 46}, {470, 313, 58}, {416, 336, 70}, {505, 331, 30}};
  for (int i = 0; i < 4; ++i) {
    shine.seed = 10 + i;
    shine.width = 3.0f + (i % 2);
    Stroke(p,
           {{rip[i][0], rip[i][1], 0.5f},
            {rip[i][0] + rip[i][2] * 0.4f, rip[i][1] - 0.5f, 1.0f},
            {rip[i][0] + rip[i][2], rip[i][1] + 0.5f, 0.4f}},
           shine);
  }

  Bush(p, 612, 126, 30, 500);
  Bush(p, 552, 118, 22, 501);
  Bush(p, 638, 168, 26, 502);
  Fence(p);

  // Winding banks between the fields, far to near.
  Bank(p,
       {{214, 252, 0.6f}, {270, 244, 1.0f}, {340, 254, 1.0f}, {410, 246, 0.9f}, {470, 252, 0.6f}},
       5.0f, 600);
  Bank(p, {{214, 300, 0.8f}, {262, 288, 1.0f}, {300, 296, 1.0f}, {336, 290, 0.6f}}, 7.0f, 610);
  Bank(p,
       {{612, 262, 0.6f}, {560, 274, 0.9f}, {545, 300, 1.0f}, {578, 334, 1.0f}, {642, 348, 0.8f}},
       7.0f, 620);
  Bank(p,
       {{214, 410, 0.9f},
        {280, 388, 1.0f},
        {360, 402, 1.0f},
        {440, 386, 1.0f},
        {520, 396, 1.0f},
        {600, 384, 1.0f},
        {644, 390, 0.8f}},
       10.0f, 630);
  Bank(p,
       {{330, 480, 1.0f}, {360, 452, 1.0f}, {420, 440, 1.0f}, {470, 458, 0.9f}, {500, 482, 0.8f}},
       11.0f, 640);
  StonePost(p);
  GrassTuft(p, 238, 462, 30, 6, 0.95f, 700);
  GrassTuft(p, 612, 468, 36, 7, 0.95f, 701);
  GrassTuft(p, 560, 454, 22, 5, 0.9f, 702);
  GrassTuft(p, 300, 238, 12, 4, 0.75f, 703);
  FadeEdge(p, true, 70.0f, 800);
}

}  // namespace noctiva::paint
