// The ghost of the well: a skull face with wild white hair, a white robe, arms
// held forward with hanging hands, the robe trailing into a long tail. It is
// designed with its axis at x = 0 and the top of its hair at y = 0; every
// picture of it keeps the axis at stage X 120, where the edge-on sliver rises
// (X 110 to 128), so it turns and sways on the spot.
#include <algorithm>
#include <cmath>

#include "tools/paint/figure.h"
#include "tools/paint/kyokotsu.h"
#include "tools/paint/noise.h"

namespace noctiva::paint {
namespace {

constexpr int kScale = 4;
constexpr float kAxisStageX = 120.0f;
constexpr float kTopStageY = 53.0f;

using Pts = std::vector<BrushPoint>;

struct Pose {
  float tail_swing;  // how far the tail's end swings to the right
  float s_curve;     // an S-bend in the tail
  float hair_blow;   // hair streaming to the right
  float arm_lift;    // hands raised (negative) or lowered
  float height;
};

// The robe's outline: shoulders, body and the tail, as a function of pose.
Pts RobeOutline(const Pose& p) {
  auto centre = [&](float y) {
    float t = std::clamp((y - 150.0f) / (p.height - 150.0f), 0.0f, 1.0f);
    return p.tail_swing * t * t + p.s_curve * std::sin(t * 3.14159f) * 1.0f;
  };
  struct Row {
    float y, half;
  };
  const Row rows[] = {{70, 14},  {86, 36},  {110, 42}, {150, 40}, {200, 34},
                      {250, 26}, {300, 17}, {340, 10}, {370, 5}};
  Pts left, right;
  for (const Row& r : rows) {
    float y = 70.0f + (r.y - 70.0f) * (p.height - 70.0f) / 325.0f;
    float c = centre(y);
    left.push_back({c - r.half, y, 1.0f});
    right.push_back({c + r.half, y, 1.0f});
  }
  Pts out = left;
  out.push_back({centre(p.height - 2.0f) + 2.0f, p.height - 2.0f, 1.0f});
  for (auto it = right.rbegin(); it != right.rend(); ++it) out.push_back(*it);
  return out;
}

// One lock of hair: from the crown out and down, as design points.
struct Lock {
  std::vector<BrushPoint> pts;
  float width;
};

std::vector<Lock> Locks(const Pose& pose, float head_y, std::uint32_t seed) {
  Random r(seed);
  std::vector<Lock> locks;
  constexpr int kLocks = 26;
  for (int i = 0; i < kLocks; ++i) {
    float a = -3.3f + 3.5f * (i + r.Range(0.2f, 0.8f)) / kLocks;  // round the crown, left to right
    float bx = std::cos(a) * 17.0f, by = head_y - 8 + std::sin(a) * 22.0f;
    float side = std::cos(a);
    float out = r.Range(12.0f, 36.0f);
    float fall = r.Range(40.0f, 120.0f) * (0.35f + 0.65f * std::abs(side));
    float ex = bx + side * out + pose.hair_blow * r.Range(0.4f, 1.0f);
    float ey = by + fall - (std::abs(side) < 0.4f ? r.Range(20.0f, 40.0f) : 0.0f);
    // Locks fly out, then fall and flick back up at their ends.
    float mx = bx + side * out * 0.9f + r.Range(-5, 5),
          my = by + (ey - by) * 0.35f - r.Range(4, 14);
    float flick = r.Range(-6.0f, 6.0f);
    locks.push_back({{{bx, by, 1.0f},
                      {mx, my, 1.0f},
                      {ex, ey, 0.7f},
                      {ex + side * 6.0f + flick, ey + r.Range(2.0f, 10.0f), 0.35f}},
                     r.Range(7.0f, 12.0f)});
  }
  return locks;
}

// Wild white hair: the mane laid in as a grey dry wash of locks whose ends
// break up into streaks, the white of the locks lifted out of it, and a few
// dark strands to give them an edge on light paper.
void Hair(Paper& paper, const Placement& at, const Pose& pose, float head_y, std::uint32_t seed) {
  std::vector<Lock> locks = Locks(pose, head_y, seed);
  for (std::size_t i = 0; i < locks.size(); ++i) {
    BrushStyle mass{.width = locks[i].width,
                    .ink = 0.5f,
                    .dryness = 0.55f,
                    .bristles = 12,
                    .taper_in = 0.05f,
                    .taper_out = 0.5f,
                    .cover_streaks = true,
                    .seed = seed * 37u + static_cast<std::uint32_t>(i)};
    Stroke(paper, at(locks[i].pts), mass);
  }
  for (std::size_t i = 0; i < locks.size(); ++i) {
    BrushStyle white{.width = locks[i].width * 0.6f,
                     .ink = 0.95f,
                     .dryness = 0.45f,
                     .bristles = 8,
                     .taper_in = 0.1f,
                     .taper_out = 0.4f,
                     .lifts = true,
                     .seed = seed * 53u + static_cast<std::uint32_t>(i)};
    Stroke(paper, at(locks[i].pts), white);
  }
  Random r(seed + 1);
  for (std::size_t i = 1; i < locks.size(); i += 4) {
    std::vector<BrushPoint> edge;
    float shift = locks[i].width * 0.35f * (r.Next() < 0.5f ? -1.0f : 1.0f);
    for (const BrushPoint& q : locks[i].pts) edge.push_back({q.x + shift, q.y, q.pressure});
    BrushStyle strand{.width = r.Range(1.0f, 1.8f),
                      .ink = r.Range(0.6f, 0.85f),
                      .dryness = 0.6f,
                      .bristles = 5,
                      .taper_in = 0.05f,
                      .taper_out = 0.6f,
                      .seed = seed * 31u + static_cast<std::uint32_t>(i)};
    Stroke(paper, at(edge), strand);
  }
}

// An irregular blot of ink: a socket, a nose cavity.
void Blot(Paper& paper, const Placement& at, const Pts& outline, float ink, std::uint32_t seed,
          float rim = 1.5f, float bleed = 0.6f) {
  Canvas shape = Shape(paper, [&](cairo_t* cr) {
    OutlinePath(cr, at, outline);
    cairo_fill(cr);
  });
  Wash(paper, shape,
       {.ink = ink,
        .bleed = bleed,
        .rag = 0.5f,
        .rag_scale = 1.6f,
        .rim = rim,
        .mottle = 0.15f,
        .mottle_scale = 3.0f,
        .seed = seed});
}

void Skull(Paper& paper, const Placement& at, float cy, std::uint32_t seed) {
  // Cranium broad above, cheekbones, a narrow jaw.
  Pts face = {{-19, cy - 8}, {-17, cy - 21}, {-7, cy - 28},  {6, cy - 28},  {17, cy - 21},
              {20, cy - 8},  {18, cy + 4},   {13, cy + 12},  {10, cy + 22}, {3, cy + 26},
              {-4, cy + 26}, {-10, cy + 22}, {-13, cy + 12}, {-18, cy + 4}};
  Canvas shape = Shape(paper, [&](cairo_t* cr) {
    OutlinePath(cr, at, face);
    cairo_fill(cr);
  });
  // The bone is left as bare paper, whatever hair lies behind it.
  for (std::size_t i = 0; i < shape.v.size(); ++i) paper.ink.v[i] *= 1.0f - shape.v[i];
  Wash(paper, shape,
       {.ink = 0.04f, .bleed = 0.5f, .rag = 0.2f, .rim = 2.0f, .mottle = 0.1f, .seed = seed});
  // Bone in shadow: the temples and the hollows under the cheekbones.
  auto shade = [&](const Pts& pts, float ink, std::uint32_t s) {
    Canvas c = Shape(paper, [&](cairo_t* cr) {
      OutlinePath(cr, at, pts);
      cairo_fill(cr);
    });
    Wash(paper, c,
         {.ink = ink, .bleed = 1.8f, .rag = 0.4f, .rim = 0.4f, .covers = false, .seed = s});
  };
  shade({{12, cy - 18}, {19, cy - 10}, {18, cy + 2}, {13, cy - 4}}, 0.28f, seed + 3);
  shade({{-12, cy - 18}, {-18, cy - 10}, {-17, cy + 1}, {-13, cy - 5}}, 0.2f, seed + 4);
  shade({{-13, cy + 7}, {-8, cy + 5}, {-9, cy + 14}, {-12, cy + 16}}, 0.3f, seed + 5);
  shade({{13, cy + 7}, {8, cy + 5}, {9, cy + 14}, {12, cy + 16}}, 0.35f, seed + 6);
  // The sockets: hollows rather than holes. Each is an angular, slanting
  // grey wash, darkest where the brow throws its shadow into it and paler
  // towards the cheekbone below; the two are not alike. The nose is a
  // notched hole.
  Blot(paper, at,
       {{-15.5f, cy - 6.5f},
        {-14, cy - 9},
        {-9, cy - 9.5f},
        {-3.5f, cy - 8},
        {-2, cy - 5.5f},
        {-2.5f, cy - 1},
        {-4, cy + 2.5f},
        {-6, cy + 1.5f},
        {-10, cy + 1},
        {-13.5f, cy - 1.5f}},
       0.72f, seed + 7, 0.15f, 1.4f);
  Blot(paper, at,
       {{2, cy - 4.5f},
        {3, cy - 8},
        {6, cy - 10},
        {11, cy - 10},
        {14.5f, cy - 7.5f},
        {14.5f, cy - 4},
        {12, cy},
        {8, cy + 1.5f},
        {5, cy + 2.5f},
        {3, cy + 0.5f}},
       0.78f, seed + 8, 0.15f, 1.4f);
  // The brows' shadow, heavy under the ridge and lifting off into the hollow.
  BrushStyle shadow{.width = 5.6f,
                    .ink = 1.0f,
                    .dryness = 0.5f,
                    .bristles = 10,
                    .taper_in = 0.15f,
                    .taper_out = 0.55f,
                    .covers = false,
                    .seed = seed + 15};
  Stroke(paper,
         at({{-13.5f, cy - 5, 0.7f}, {-9, cy - 6, 1.1f}, {-4.5f, cy - 4, 0.8f}, {-5, cy, 0.35f}}),
         shadow);
  shadow.seed = seed + 16;
  Stroke(paper,
         at({{3.5f, cy - 3.5f, 0.6f},
             {7, cy - 6.5f, 1.1f},
             {12, cy - 6, 1.0f},
             {12.5f, cy - 1.5f, 0.45f}}),
         shadow);
  Blot(paper, at, {{-1, cy + 4}, {1.5f, cy + 5}, {2.5f, cy + 10}, {0, cy + 11}, {-2.5f, cy + 9}},
       0.9f, seed + 9);
  // Brows and cheekbones: a few bold pressure strokes.
  BrushStyle bold{.width = 2.8f,
                  .ink = 1.0f,
                  .dryness = 0.45f,
                  .bristles = 8,
                  .taper_in = 0.1f,
                  .taper_out = 0.5f,
                  .seed = seed + 10};
  Stroke(paper, at({{-17, cy - 9, 0.6f}, {-10, cy - 13, 1.1f}, {-3, cy - 10, 0.5f}}), bold);
  bold.seed = seed + 11;
  Stroke(paper, at({{3, cy - 11, 0.5f}, {10, cy - 13, 1.1f}, {17, cy - 7, 0.7f}}), bold);
  bold.seed = seed + 12;
  bold.width = 2.0f;
  Stroke(paper, at({{-17, cy + 4, 1.0f}, {-12, cy + 6, 0.8f}, {-9, cy + 11, 0.4f}}), bold);
  bold.seed = seed + 13;
  Stroke(paper, at({{17, cy + 4, 1.0f}, {12, cy + 6, 0.8f}, {9, cy + 11, 0.4f}}), bold);
  // The teeth: the line of the bite and a few quick ticks across it.
  BrushStyle bite{.width = 1.8f,
                  .ink = 0.95f,
                  .dryness = 0.35f,
                  .bristles = 5,
                  .taper_in = 0.1f,
                  .taper_out = 0.4f,
                  .seed = seed + 14};
  Stroke(paper, at({{-8, cy + 16, 0.7f}, {0, cy + 17.5f, 1.0f}, {8, cy + 15.5f, 0.6f}}), bite);
  Random r(seed);
  for (int i = -2; i <= 2; ++i) {
    bite.seed = seed + 20 + static_cast<std::uint32_t>(i + 2);
    bite.width = 1.3f;
    float x = i * 3.2f + r.Range(-0.5f, 0.5f);
    Stroke(paper, at({{x, cy + 13.5f + r.Range(0.0f, 1.0f), 0.8f}, {x + 0.3f, cy + 20.5f, 0.5f}}),
           bite);
  }
  // The outline, bold where the skull turns from the light, broken elsewhere.
  BrushStyle line{.width = 3.2f,
                  .ink = 1.0f,
                  .dryness = 0.45f,
                  .bristles = 10,
                  .taper_in = 0.1f,
                  .taper_out = 0.45f,
                  .seed = seed + 30};
  Stroke(paper,
         at({{-6, cy - 28, 0.5f},
             {-17, cy - 21, 1.0f},
             {-19.5f, cy - 8, 1.1f},
             {-18, cy + 4, 0.8f},
             {-13, cy + 13, 0.5f}}),
         line);
  line.seed = seed + 31;
  line.width = 2.6f;
  Stroke(paper,
         at({{20, cy - 7, 0.5f},
             {18, cy + 5, 1.0f},
             {12, cy + 16, 1.0f},
             {9, cy + 23, 0.8f},
             {2, cy + 26.5f, 0.4f}}),
         line);
  line.seed = seed + 32;
  line.width = 2.0f;
  line.dryness = 0.65f;
  Stroke(paper, at({{2, cy - 28.5f, 0.4f}, {14, cy - 23, 0.9f}, {19, cy - 14, 0.4f}}), line);
  line.seed = seed + 33;
  Stroke(paper, at({{-11, cy + 21, 0.5f}, {-5, cy + 26, 0.9f}, {0, cy + 26.5f, 0.3f}}), line);
}

// A sleeve held forward and the bony hand hanging from it.
void ArmAndHand(Paper& paper, const Placement& at, float side, float y, std::uint32_t seed) {
  Pts sleeve = {{side * 36, y - 20}, {side * 42, y},      {side * 34, y + 34},
                {side * 16, y + 40}, {side * 12, y + 24}, {side * 22, y - 6}};
  Canvas shape = Shape(paper, [&](cairo_t* cr) {
    OutlinePath(cr, at, sleeve);
    cairo_fill(cr);
  });
  Wash(paper, shape,
       {.ink = 0.03f,
        .bleed = 0.6f,
        .rag = 0.2f,
        .rim = 1.0f,
        .mottle = 0.1f,
        .mottle_scale = 5.0f,
        .seed = seed});
  BrokenOutline(paper, at, sleeve, 3.2f, 0.95f, 0.4f, seed + 1);
  BrushStyle fold{.width = 2.4f, .ink = 0.45f, .dryness = 0.6f, .bristles = 6, .seed = seed + 2};
  Stroke(paper,
         at({{side * 30, y - 8, 0.6f}, {side * 28, y + 14, 1.0f}, {side * 22, y + 32, 0.5f}}),
         fold);
  // Limp fingers hanging from the wrist: bony, of different lengths, the
  // joints bent and the tips curling in, the palm a faint grey under them.
  Random r(seed);
  Canvas palm = Shape(paper, [&](cairo_t* cr) {
    OutlinePath(
        cr, at,
        {{side * 16, y + 34}, {side * 30, y + 35}, {side * 28, y + 46}, {side * 18, y + 47}});
    cairo_fill(cr);
  });
  Wash(
      paper, palm,
      {.ink = 0.18f, .bleed = 1.0f, .rag = 0.5f, .rag_scale = 2.0f, .rim = 0.8f, .seed = seed + 3});
  const float length[] = {20.0f, 25.0f, 17.0f};
  for (int f = 0; f < 3; ++f) {
    float x = side * (17 + f * 5.5f + r.Range(-0.8f, 0.8f));
    float len = length[f] + r.Range(-2.0f, 2.0f);
    float splay = side * (f - 1) * 1.5f;
    BrushStyle finger{.width = 2.4f - 0.3f * f,
                      .ink = 0.8f,
                      .dryness = 0.35f,
                      .bristles = 5,
                      .taper_in = 0.05f,
                      .taper_out = 0.45f,
                      .seed = seed * 7u + f};
    Stroke(paper,
           at({{x, y + 36, 1.1f},
               {x - side * 1.0f + splay * 0.4f, y + 36 + len * 0.45f, 0.8f},
               {x - side * 2.5f + splay, y + 36 + len * 0.85f, 0.9f},
               {x - side * 4.5f + splay, y + 36 + len, 0.4f}}),
           finger);
  }
}

void FullGhost(Paper& paper, const Placement& at, const Placement& head_at, const Pose& pose,
               std::uint32_t seed) {
  Pts robe = RobeOutline(pose);
  std::size_t n = robe.size(), rows = n / 2;  // rows pair robe[k] and robe[n - 1 - k]
  auto centre = [&](std::size_t k) { return (robe[k].x + robe[n - 1 - k].x) * 0.5f; };
  auto half = [&](std::size_t k) { return (robe[n - 1 - k].x - robe[k].x) * 0.5f; };
  // The robe is laid in solid down to the knees; below, the tail is only
  // brushwork and dissolves.
  float solid_to = robe[6].y;
  Canvas shape = Shape(paper, [&](cairo_t* cr) {
    // A ragged lower edge: where the loaded brush gave out.
    BrushPoint p = at({-200, -1e4, 1.0f});
    cairo_move_to(cr, p.x, p.y);
    for (int i = 0; i <= 40; ++i) {
      float x = -100.0f + 5.0f * i;
      float y = solid_to - 20.0f + 14.0f * std::sin(x * 0.21f + seed) + 10.0f * std::sin(x * 0.47f);
      p = at({x, y, 1.0f});
      cairo_line_to(cr, p.x, p.y);
    }
    p = at({200, -1e4, 1.0f});
    cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
    cairo_clip(cr);
    OutlinePath(cr, at, robe);
    cairo_fill(cr);
  });
  Wash(paper, shape,
       {.ink = 0.05f,
        .bleed = 2.5f,
        .rag = 0.6f,
        .rag_scale = 6.0f,
        .rim = 1.5f,
        .mottle = 0.3f,
        .mottle_scale = 20.0f,
        .seed = seed});
  // The shadow side of the robe: a grey wash down its right edge.
  Canvas shade = Shape(paper, [&](cairo_t* cr) {
    Pts side;
    for (std::size_t k = 1; k <= 7; ++k)
      side.push_back({robe[n - 1 - k].x - half(k) * (0.6f - 0.07f * k), robe[k].y, 1.0f});
    side.push_back({robe[n - 9].x, robe[8].y, 1.0f});
    for (std::size_t k = 7; k >= 1; --k) side.push_back({robe[n - 1 - k].x, robe[k].y, 1.0f});
    OutlinePath(cr, at, side);
    cairo_fill(cr);
  });
  Wash(paper, shade,
       {.ink = 0.24f,
        .bleed = 4.0f,
        .rag = 0.5f,
        .rim = 0.8f,
        .mottle = 0.3f,
        .mottle_scale = 12.0f,
        .covers = false,
        .seed = seed + 9});
  Random r(seed);
  // The tail: long dry strokes gathering from the robe's width to its tip,
  // grey in the middle, their bristles running out into streaks.
  std::size_t tip = rows;
  for (int j = 0; j < 5; ++j) {
    float u = -0.7f + 0.35f * j;
    Pts tail;
    for (std::size_t k = 4; k < rows; ++k) {
      float taper = static_cast<float>(k - 4) / (rows - 4);
      tail.push_back({centre(k) + u * half(k) * (1.0f - 0.3f * taper), robe[k].y,
                      k == 4 ? 0.3f : 1.0f - 0.5f * taper});
    }
    tail.push_back({robe[tip].x + u * 2.0f, robe[tip].y, 0.3f});
    BrushStyle streak{.width = half(5) * 0.55f,
                      .ink = j == 2 ? 0.05f : 0.12f,
                      .dryness = 0.55f + 0.08f * std::abs(j - 2),
                      .bristles = 14,
                      .taper_in = 0.25f,
                      .taper_out = 0.3f,
                      .cover_streaks = true,
                      .seed = seed * 3u + static_cast<std::uint32_t>(j)};
    Stroke(paper, at(tail), streak);
  }
  // Folds: a few dry strokes falling from under the arms, each starting as
  // a hair, swelling where the cloth hangs deepest and running out; no two
  // alike in length, weight or where they begin.
  for (int i = 0; i < 4; ++i) {
    float u = -0.55f + 0.34f * i + r.Range(-0.1f, 0.1f);
    Pts fold;
    std::size_t first = 2 + static_cast<std::size_t>(r.Next() * 3.0f);
    std::size_t last = first + 2 + static_cast<std::size_t>(r.Next() * 3.0f);
    last = std::min(last, rows - 2);
    if (last <= first) continue;
    for (std::size_t k = first; k <= last; ++k) {
      float t = static_cast<float>(k - first) / (last - first);
      fold.push_back({centre(k) + u * half(k) * (0.9f + 0.2f * std::sin(k * 1.3f + i)), robe[k].y,
                      0.5f + 0.7f * std::sin(3.14159f * (0.15f + 0.7f * t))});
    }
    BrushStyle s{.width = r.Range(2.2f, 3.6f),
                 .ink = i == 1 ? 0.8f : r.Range(0.35f, 0.6f),
                 .dryness = 0.75f,
                 .bristles = 10,
                 .taper_in = 0.3f,
                 .taper_out = 0.45f,
                 .seed = seed * 7u + static_cast<std::uint32_t>(i)};
    Stroke(paper, at(fold), s);
  }
  // The robe's edges: heavy down the left, broken on the right, and drier
  // edges running on down the tail.
  Pts left, right;
  for (std::size_t k = 0; k < rows; ++k) {
    left.push_back({robe[k].x, robe[k].y, 1.0f});
    right.push_back({robe[n - 1 - k].x, robe[k].y, 1.0f});
  }
  left.push_back(robe[tip]);
  right.push_back(robe[tip]);
  auto edge = [&](const Pts& side, std::size_t from, std::size_t to, float width, float dryness,
                  std::uint32_t s) {
    Pts run(side.begin() + from, side.begin() + to + 1);
    for (std::size_t j = 0; j < run.size(); ++j)
      run[j].pressure = (1.15f - 0.7f * static_cast<float>(j) / run.size()) * r.Range(0.8f, 1.1f);
    BrushStyle st{.width = width,
                  .ink = 1.0f,
                  .dryness = dryness,
                  .bristles = 12,
                  .taper_in = 0.06f,
                  .taper_out = 0.45f,
                  .seed = s};
    Stroke(paper, at(run), st);
  };
  edge(left, 0, 3, 4.5f, 0.45f, seed + 5);
  edge(left, 3, 7, 4.0f, 0.55f, seed + 6);
  edge(left, 6, rows, 2.6f, 0.7f, seed + 7);
  edge(right, 1, 3, 3.4f, 0.5f, seed + 8);
  edge(right, 4, 7, 3.0f, 0.6f, seed + 10);
  edge(right, 7, rows, 2.2f, 0.75f, seed + 11);
  Hair(paper, head_at, pose, 40, seed + 20);
  Skull(paper, head_at, 40, seed + 40);
  ArmAndHand(paper, at, -1.0f, 112 + pose.arm_lift, seed + 60);
  ArmAndHand(paper, at, 1.0f, 112 + pose.arm_lift * 0.7f, seed + 70);
}

// The figure seen edge-on: a thin wisp with the head at its top, `length`
// long, its axis at x = 0 and its top at y = 0. The face looks right.
void EdgeOn(Paper& paper, const Placement& at, float length, float width, std::uint32_t seed) {
  float head = std::min(22.0f, length * 0.2f);
  float w = width * 0.5f;
  // The skull in profile fills the width; the body under it is narrower.
  Pts skull = {{-w * 0.75f, head * 0.35f}, {-w * 0.2f, head * 0.02f}, {w * 0.6f, head * 0.1f},
               {w * 0.95f, head * 0.45f},  {w * 0.8f, head * 0.85f},  {w * 0.3f, head * 1.02f},
               {-w * 0.5f, head * 0.9f}};
  Pts body = {{-w * 0.55f, head * 0.9f},    {w * 0.5f, head * 1.0f},     {w * 0.6f, head * 2.4f},
              {w * 0.45f, length * 0.45f},  {w * 0.25f, length * 0.62f}, {0, length * 0.68f},
              {-w * 0.35f, length * 0.62f}, {-w * 0.6f, length * 0.45f}, {-w * 0.7f, head * 2.2f}};
  Canvas shape = Shape(paper, [&](cairo_t* cr) {
    OutlinePath(cr, at, body);
    cairo_fill(cr);
    OutlinePath(cr, at, skull);
    cairo_fill(cr);
  });
  Wash(paper, shape,
       {.ink = 0.05f,
        .bleed = 0.5f,
        .rag = 0.3f,
        .rim = 2.0f,
        .mottle = 0.2f,
        .mottle_scale = 10.0f,
        .seed = seed});
  // The tail dissolving: dry strokes from the robe down to the end.
  for (int j = 0; j < 3; ++j) {
    float u = (j - 1) * 0.4f;
    BrushStyle streak{.width = width * 0.4f,
                      .ink = j == 1 ? 0.08f : 0.16f,
                      .dryness = 0.6f,
                      .bristles = 8,
                      .taper_in = 0.25f,
                      .taper_out = 0.35f,
                      .cover_streaks = true,
                      .seed = seed * 3u + static_cast<std::uint32_t>(j)};
    Stroke(paper,
           at({{u * w, length * 0.35f, 0.6f},
               {u * w * 0.8f, length * 0.6f, 1.0f},
               {u * w * 0.2f, length, 0.3f}}),
           streak);
  }
  // Hair flying back from the crown and streaming down the back: grey
  // locks with their white lifted out.
  for (int j = 0; j < 3; ++j) {
    float end = std::min(length * 0.5f, head * (2.0f + 1.1f * j));
    std::vector<BrushPoint> lock = {{w * 0.1f, head * 0.02f, 0.7f},
                                    {-w * (0.95f - 0.1f * j), head * (0.55f + 0.35f * j), 1.0f},
                                    {-w * (0.7f - 0.25f * j), end, 0.35f}};
    BrushStyle grey{.width = std::max(2.0f, width * 0.3f),
                    .ink = 0.5f,
                    .dryness = 0.55f,
                    .bristles = 8,
                    .taper_in = 0.05f,
                    .taper_out = 0.5f,
                    .cover_streaks = true,
                    .seed = seed + 10u + static_cast<std::uint32_t>(j)};
    Stroke(paper, at(lock), grey);
    BrushStyle white{.width = std::max(1.2f, width * 0.15f),
                     .ink = 0.9f,
                     .dryness = 0.5f,
                     .bristles = 5,
                     .taper_in = 0.1f,
                     .taper_out = 0.4f,
                     .lifts = true,
                     .seed = seed + 13u + static_cast<std::uint32_t>(j)};
    Stroke(paper, at(lock), white);
  }
  // Socket, brow and jaw: three dark touches; the face clear of hair.
  Spot(paper, at, w * 0.35f, head * 0.62f, std::max(0.8f, w * 0.08f), head * 0.25f, 0.05f, true);
  Spot(paper, at, w * 0.4f, head * 0.42f, std::max(1.0f, w * 0.28f), head * 0.12f, 0.97f, true);
  BrushStyle touch{.width = std::max(1.3f, width * 0.13f),
                   .ink = 1.0f,
                   .dryness = 0.3f,
                   .bristles = 5,
                   .taper_in = 0.1f,
                   .taper_out = 0.5f,
                   .seed = seed + 20};
  Stroke(paper,
         at({{-w * 0.2f, head * 0.02f, 0.6f},
             {w * 0.6f, head * 0.1f, 1.0f},
             {w * 0.97f, head * 0.45f, 0.9f},
             {w * 0.7f, head * 0.95f, 0.5f}}),
         touch);
  touch.seed = seed + 21;
  touch.width = std::max(1.0f, width * 0.09f);
  Stroke(paper, at({{w * 0.7f, head * 0.8f, 0.8f}, {w * 0.1f, head * 0.86f, 0.4f}}), touch);
  // The robe's edges: bold at the front, dry behind, both running out.
  BrushStyle edge{.width = std::max(1.5f, width * 0.16f),
                  .ink = 0.95f,
                  .dryness = 0.5f,
                  .bristles = 6,
                  .taper_in = 0.03f,
                  .taper_out = 0.5f,
                  .seed = seed + 1};
  Stroke(paper,
         at({{w * 0.5f, head * 1.05f, 1.0f},
             {w * 0.6f, head * 2.4f, 0.9f},
             {w * 0.4f, length * 0.5f, 0.7f},
             {w * 0.1f, length * 0.9f, 0.3f}}),
         edge);
  edge.seed = seed + 2;
  edge.dryness = 0.7f;
  edge.width = std::max(1.3f, width * 0.13f);
  Stroke(paper,
         at({{-w * 0.7f, head * 2.0f, 0.8f},
             {-w * 0.6f, length * 0.5f, 0.9f},
             {-w * 0.1f, length * 0.95f, 0.3f}}),
         edge);
}

const CatalogueEntry& Entry(int index) { return *FindEntry(Sheet::kyokotsu, "body", index); }

// A picture of the ghost copied to stage (x, y): its sheet lies there in
// stage coordinates.
Paper StagePaper(int index, float x, float y) {
  const CatalogueEntry& e = Entry(index);
  return Paper(x, y, e.width, e.height, kScale);
}

}  // namespace

void PaintGhost(PictureSet& set) {
  const Pose poses[3] = {{12, 6, 6, 0, 395}, {88, 10, 26, 8, 404}, {40, 34, 40, -6, 395}};
  for (int i = 0; i < 3; ++i) {
    Paper paper = StagePaper(2 * i, 60, kTopStageY);
    Placement at{.dx = kAxisStageX, .dy = kTopStageY};
    FullGhost(paper, at, at, poses[i], 100u + i);
    set.PutPaper(Sheet::kyokotsu, "body", 2 * i, paper);
  }
  // Turning: the first pose narrowed about the axis.
  const struct {
    int index;
    float x, squeeze;
  } turns[] = {{6, 60, 0.78f}, {8, 80, 0.48f}, {10, 100, 0.25f}};
  for (const auto& t : turns) {
    Pose pose = poses[0];
    pose.height = static_cast<float>(Entry(t.index).height);
    Paper paper = StagePaper(t.index, t.x, kTopStageY);
    Placement at{.dx = kAxisStageX, .dy = kTopStageY, .pivot_x = kAxisStageX, .squeeze = t.squeeze};
    // The skull turns less than the robe narrows, so it stays a skull.
    Placement head_at = at;
    head_at.squeeze = 0.5f + 0.5f * t.squeeze;
    FullGhost(paper, at, head_at, pose, 100);
    set.PutPaper(Sheet::kyokotsu, "body", t.index, paper);
  }
  // Edge-on at full height, and rising out of the bucket: each stage's lower
  // end lies at stage Y 439, inside the bucket.
  {
    Paper paper = StagePaper(12, 110, kTopStageY);
    EdgeOn(paper, {.dx = kAxisStageX - 1, .dy = kTopStageY}, 379, 17, 120);
    set.PutPaper(Sheet::kyokotsu, "body", 12, paper);
  }
  for (int index = 30; index <= 38; index += 2) {
    float h = static_cast<float>(Entry(index).height);
    Paper paper = StagePaper(index, 110, 439 - h);
    EdgeOn(paper, {.dx = kAxisStageX - 1, .dy = 439 - h}, h, 17, 120);
    set.PutPaper(Sheet::kyokotsu, "body", index, paper);
  }
  // The small wisp, upright and tipping over until it lies flat, head at the left.
  const struct {
    int index;
    float angle, length;
  } tilts[] = {{14, 0.0f, 115}, {16, 0.46f, 108}, {18, 1.1f, 108}, {20, 1.5708f, 112}};
  for (const auto& t : tilts) {
    const CatalogueEntry& e = Entry(t.index);
    Paper paper(0, 0, e.width, e.height, kScale);
    float cx = e.width * 0.5f, cy = e.height * 0.5f;
    EdgeOn(paper,
           {.dx = cx, .dy = cy - t.length * 0.5f, .pivot_x = cx, .pivot_y = cy, .angle = t.angle},
           t.length, 12, 130);
    set.PutPaper(Sheet::kyokotsu, "body", t.index, paper);
  }
}

}  // namespace noctiva::paint
