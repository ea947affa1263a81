// The mud-field landscape behind the mud creature. It is copied to stage X 200,
// so everything here is placed in stage coordinates from X 200 to 640.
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

// A bank between two fields: a pale raised band edged by a dark broken line
// below, with grass along its top.
void Bank(Paper& p, const Path& line, float thickness, std::uint32_t seed) {
  Path lower;
  for (const BrushPoint& q : line) lower.push_back({q.x, q.y + thickness * 0.5f, q.pressure});
  BrushStyle edge{.width = thickness * 0.45f,
                  .ink = 0.85f,
                  .dryness = 0.55f,
                  .bristles = 12,
                  .taper_in = 0.08f,
                  .taper_out = 0.35f,
                  .seed = seed};
  Stroke(p, lower, edge);
  Path upper;
  for (const BrushPoint& q : line)
    upper.push_back({q.x + 4, q.y - thickness * 0.45f, q.pressure * 0.5f});
  BrushStyle top{.width = thickness * 0.3f,
                 .ink = 0.5f,
                 .dryness = 0.75f,
                 .bristles = 8,
                 .taper_in = 0.2f,
                 .taper_out = 0.5f,
                 .seed = seed + 5};
  Stroke(p, upper, top);
  Random r(seed);
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (r.Next() < 0.35f) continue;
    float t = r.Range(0.2f, 0.8f);
    float x = line[i].x + (line[i + 1].x - line[i].x) * t;
    float y = line[i].y + (line[i + 1].y - line[i].y) * t - thickness * 0.3f;
    GrassTuft(p, x, y, thickness * r.Range(1.6f, 2.6f), 4 + static_cast<int>(r.Next() * 4), 0.8f,
              seed * 13u + static_cast<std::uint32_t>(i));
  }
}

// Foliage as the brush makes it: a pale wash under clusters of short dabs,
// darker towards the top where the leaves overlap.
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
       {.ink = 0.22f,
        .bleed = 6.0f,
        .rag = 0.7f,
        .rim = 0.8f,
        .mottle = 0.2f,
        .mottle_scale = 8.0f,
        .seed = seed});
  BrushStyle leaf{.width = size * 0.22f,
                  .ink = 0.7f,
                  .dryness = 0.3f,
                  .bristles = 8,
                  .taper_in = 0.3f,
                  .taper_out = 0.5f,
                  .seed = seed};
  for (int i = 0; i < 34; ++i) {
    float a = r.Range(0.0f, 6.2832f);
    float rr = size * std::sqrt(r.Next());
    float x = cx + std::cos(a) * rr, y = cy + std::sin(a) * rr * 0.55f;
    leaf.seed = seed * 17u + i;
    leaf.ink = 0.45f + 0.5f * std::clamp((cy - y) / size + 0.5f, 0.0f, 1.0f) * r.Range(0.6f, 1.0f);
    Dab(p, x, y, size * r.Range(0.25f, 0.4f), r.Range(-0.4f, 0.4f), leaf);
  }
}

void Fence(Paper& p) {
  BrushStyle post{.width = 4.2f,
                  .ink = 0.9f,
                  .dryness = 0.45f,
                  .bristles = 10,
                  .taper_in = 0.05f,
                  .taper_out = 0.25f,
                  .seed = 300};
  const float xs[] = {478, 512, 549, 583, 620};
  for (int i = 0; i < 5; ++i) {
    float x = xs[i], lean = (i % 2 == 0 ? 2.0f : -1.5f);
    post.seed = 300 + i;
    Stroke(p,
           {{x + lean, 138.0f - i * 3.0f, 0.9f},
            {x, 175.0f, 1.0f},
            {x - lean * 0.5f, 214.0f - i, 0.8f}},
           post);
  }
  BrushStyle rail{.width = 3.0f,
                  .ink = 0.8f,
                  .dryness = 0.7f,
                  .bristles = 9,
                  .taper_in = 0.04f,
                  .taper_out = 0.3f,
                  .seed = 320};
  Stroke(p, {{466, 158, 0.8f}, {530, 150, 1.0f}, {600, 146, 0.9f}, {642, 141, 0.7f}}, rail);
  rail.seed = 321;
  Stroke(p, {{470, 186, 0.9f}, {545, 181, 1.0f}, {642, 178, 0.6f}}, rail);
}

void StonePost(Paper& p) {
  Canvas stone = Shape(p, [](cairo_t* cr) {
    Polygon(cr, {{578, 246}, {596, 240}, {603, 248}, {604, 318}, {577, 322}});
  });
  Wash(p, stone,
       {.ink = 0.3f,
        .bleed = 1.0f,
        .rag = 0.3f,
        .rim = 1.2f,
        .mottle = 0.5f,
        .mottle_scale = 5.0f,
        .seed = 400});
  BrushStyle line{.width = 3.2f, .ink = 0.95f, .dryness = 0.5f, .bristles = 9, .seed = 401};
  Stroke(p, {{579, 249, 0.7f}, {577, 285, 1.0f}, {578, 322, 0.9f}}, line);
  line.seed = 402;
  line.width = 2.4f;
  Stroke(p, {{579, 248, 0.8f}, {592, 240, 1.0f}, {603, 249, 0.8f}, {604, 300, 0.6f}}, line);
  line.seed = 403;
  line.dryness = 0.8f;
  Stroke(p, {{586, 262, 0.5f}, {585, 300, 0.7f}}, line);
  GrassTuft(p, 574, 322, 14, 5, 0.85f, 404);
  GrassTuft(p, 606, 320, 10, 4, 0.8f, 405);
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
  // The pool the creature rises from: dark wet mud, bled at the edges.
  Canvas pool = Shape(p, [](cairo_t* cr) {
    cairo_move_to(cr, 346, 320);
    cairo_curve_to(cr, 370, 300, 430, 298, 470, 302);
    cairo_curve_to(cr, 520, 304, 552, 312, 548, 326);
    cairo_curve_to(cr, 540, 344, 470, 350, 420, 346);
    cairo_curve_to(cr, 380, 344, 336, 336, 346, 320);
    cairo_fill(cr);
  });
  Wash(p, pool,
       {.ink = 0.42f,
        .bleed = 5.0f,
        .rag = 0.8f,
        .rim = 1.6f,
        .mottle = 0.15f,
        .mottle_scale = 20.0f,
        .seed = 4});
  BrushStyle ripple{.width = 3.0f,
                    .ink = 0.85f,
                    .dryness = 0.7f,
                    .bristles = 8,
                    .taper_in = 0.3f,
                    .taper_out = 0.5f,
                    .seed = 10};
  const float rip[][3] = {{352, 326, 50}, {470, 306, 60}, {410, 348, 90}, {520, 332, 40}};
  for (int i = 0; i < 4; ++i) {
    ripple.seed = 10 + i;
    Stroke(p,
           {{rip[i][0], rip[i][1], 0.4f},
            {rip[i][0] + rip[i][2] * 0.5f, rip[i][1] - 1.5f, 1.0f},
            {rip[i][0] + rip[i][2], rip[i][1] + 1, 0.3f}},
           ripple);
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
  GrassTuft(p, 238, 462, 30, 8, 0.9f, 700);
  GrassTuft(p, 612, 468, 34, 9, 0.9f, 701);
  GrassTuft(p, 560, 454, 20, 6, 0.85f, 702);
  GrassTuft(p, 300, 238, 12, 5, 0.7f, 703);
  FadeEdge(p, true, 70.0f, 800);
}

}  // namespace noctiva::paint
