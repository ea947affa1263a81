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

void Hair(Paper& paper, const Placement& at, const Pose& pose, float head_y, std::uint32_t seed) {
  Random r(seed);
  // Each lock is laid twice: a broad stroke of bare white that gives the mane
  // its ragged outline, then a thin grey strand through it.
  for (int i = 0; i < 44; ++i) {
    float a = -3.25f + 3.4f * (i + r.Next()) / 44.0f;  // round the crown, left to right
    float bx = std::cos(a) * 20.0f, by = head_y - 6 + std::sin(a) * 24.0f;
    float side = std::cos(a);
    float out = r.Range(10.0f, 34.0f);
    float fall = r.Range(30.0f, 120.0f) * (0.4f + 0.6f * std::abs(side));
    float ex = bx + side * out + pose.hair_blow * r.Range(0.3f, 1.0f);
    float ey = by + fall - (std::abs(side) < 0.4f ? r.Range(10.0f, 30.0f) : 0.0f);
    float mx = bx + side * out * 0.8f + r.Range(-6, 6), my = (by + ey) * 0.5f - r.Range(0, 12);
    std::vector<BrushPoint> lock = {{bx, by, 1.0f}, {mx, my, 0.9f}, {ex, ey, 0.5f}};
    BrushStyle mass{.width = r.Range(6.0f, 10.0f),
                    .ink = 0.03f,
                    .dryness = 0.0f,
                    .bristles = 6,
                    .taper_in = 0.05f,
                    .taper_out = 0.7f,
                    .seed = seed * 37u + i};
    Stroke(paper, at(lock), mass);
    BrushStyle strand{.width = r.Range(1.5f, 3.0f),
                      .ink = r.Range(0.35f, 0.8f),
                      .dryness = 0.55f,
                      .bristles = 5,
                      .taper_in = 0.05f,
                      .taper_out = 0.6f,
                      .seed = seed * 31u + i};
    Stroke(paper, at(lock), strand);
  }
}

}  // namespace

void Skull(Paper& paper, const Placement& at, float cy, std::uint32_t seed) {
  Pts face = {{-19, cy - 6}, {-16, cy - 20}, {0, cy - 27}, {16, cy - 20}, {19, cy - 6},
              {15, cy + 10}, {9, cy + 22},   {0, cy + 25}, {-9, cy + 22}, {-15, cy + 10}};
  Canvas shape = Shape(paper, [&](cairo_t* cr) {
    OutlinePath(cr, at, face);
    cairo_fill(cr);
  });
  Wash(paper, shape,
       {.ink = 0.04f, .bleed = 0.5f, .rag = 0.2f, .rim = 2.0f, .mottle = 0.1f, .seed = seed});
  // Sockets, nose and teeth.
  Spot(paper, at, -7.5f, cy - 3, 5.5f, 6.5f, 0.95f, true);
  Spot(paper, at, 7.5f, cy - 3, 5.5f, 6.5f, 0.95f, true);
  Spot(paper, at, -6.5f, cy - 2, 1.3f, 1.3f, 0.1f, true);
  Spot(paper, at, 6.5f, cy - 2, 1.3f, 1.3f, 0.1f, true);
  Spot(paper, at, 0, cy + 8, 2.2f, 3.2f, 0.9f, true);
  BrushStyle jaw{.width = 1.8f, .ink = 0.9f, .dryness = 0.3f, .bristles = 4, .seed = seed + 1};
  Stroke(paper, at({{-9, cy + 15, 0.8f}, {0, cy + 16.5f, 1.0f}, {9, cy + 15, 0.8f}}), jaw);
  for (int i = -3; i <= 3; ++i) {
    jaw.seed = seed + 10 + i;
    jaw.width = 1.1f;
    Stroke(paper, at({{i * 2.6f, cy + 12.5f, 0.8f}, {i * 2.6f, cy + 19, 0.6f}}), jaw);
  }
  BrokenOutline(paper, at, face, 2.6f, 0.95f, 0.35f, seed + 2);
}

namespace {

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
  // Limp fingers hanging from the wrist.
  Random r(seed);
  for (int f = 0; f < 4; ++f) {
    float x = side * (17 + f * 4.0f);
    BrushStyle finger{.width = 2.4f,
                      .ink = 0.85f,
                      .dryness = 0.3f,
                      .bristles = 4,
                      .taper_in = 0.05f,
                      .taper_out = 0.5f,
                      .seed = seed * 7u + f};
    Stroke(paper,
           at({{x, y + 36, 1.0f},
               {x - side * 1.5f, y + 46, 0.9f},
               {x - side * 3.0f, y + 58 + r.Range(-3, 3), 0.5f}}),
           finger);
  }
}

void FullGhost(Paper& paper, const Placement& at, const Pose& pose, std::uint32_t seed) {
  Pts robe = RobeOutline(pose);
  Canvas shape = Shape(paper, [&](cairo_t* cr) {
    OutlinePath(cr, at, robe);
    cairo_fill(cr);
  });
  Wash(paper, shape,
       {.ink = 0.06f,
        .bleed = 1.5f,
        .rag = 0.5f,
        .rim = 2.5f,
        .mottle = 0.3f,
        .mottle_scale = 20.0f,
        .seed = seed});
  // The shadow side of the robe: a grey wash down its right edge.
  Canvas shade = Shape(paper, [&](cairo_t* cr) {
    Pts side;
    std::size_t half = robe.size() / 2;
    for (std::size_t k = half; k < robe.size(); ++k) side.push_back(robe[k]);
    for (std::size_t k = robe.size() - 1; k >= half; --k) {
      const BrushPoint& rr = robe[k];
      const BrushPoint& l = robe[robe.size() - 1 - k];
      side.push_back({rr.x - (rr.x - l.x) * 0.3f, rr.y, 1.0f});
      if (k == half) break;
    }
    OutlinePath(cr, at, side);
    cairo_fill(cr);
  });
  Wash(paper, shade,
       {.ink = 0.2f,
        .bleed = 4.0f,
        .rag = 0.5f,
        .rim = 0.8f,
        .mottle = 0.3f,
        .mottle_scale = 12.0f,
        .covers = false,
        .seed = seed + 9});
  // Folds of the robe: long grey strokes following the tail.
  Random r(seed);
  for (int i = 0; i < 4; ++i) {
    float u = -0.55f + 1.1f * (i + r.Range(0.2f, 0.8f)) / 4.0f;
    Pts fold;
    std::size_t first = 1 + static_cast<std::size_t>(r.Next() * 2.0f);
    std::size_t last = robe.size() / 2 - 1 - static_cast<std::size_t>(r.Next() * 3.0f);
    for (std::size_t k = first; k < last; ++k) {
      const BrushPoint& l = robe[k];
      const BrushPoint& rr = robe[robe.size() - 1 - k];
      float c = (l.x + rr.x) * 0.5f, h = (rr.x - l.x) * 0.5f;
      fold.push_back({c + u * h * (0.8f + 0.3f * std::sin(k * 1.3f + i)), l.y, 1.0f});
    }
    BrushStyle s{.width = r.Range(2.0f, 3.5f),
                 .ink = r.Range(0.3f, 0.5f),
                 .dryness = 0.7f,
                 .bristles = 7,
                 .taper_in = 0.1f,
                 .taper_out = 0.5f,
                 .seed = seed * 3u + i};
    Stroke(paper, at(fold), s);
  }
  BrokenOutline(paper, at, robe, 4.0f, 0.95f, 0.5f, seed + 5);
  Hair(paper, at, pose, 40, seed + 20);
  Skull(paper, at, 40, seed + 40);
  ArmAndHand(paper, at, -1.0f, 112 + pose.arm_lift, seed + 60);
  ArmAndHand(paper, at, 1.0f, 112 + pose.arm_lift * 0.7f, seed + 70);
}

// The figure seen edge-on: a thin wisp with the head at its top, `length`
// long, its axis at x = 0 and its top at y = 0.
void EdgeOn(Paper& paper, const Placement& at, float length, float width, std::uint32_t seed) {
  float head = std::min(26.0f, length * 0.3f);
  Pts body = {{0, 0},
              {width * 0.45f, head * 0.2f},
              {width * 0.5f, head * 0.8f},
              {width * 0.35f, head * 1.6f},
              {width * 0.3f, length * 0.6f},
              {width * 0.1f, length * 0.9f},
              {0, length},
              {-width * 0.12f, length * 0.9f},
              {-width * 0.3f, length * 0.6f},
              {-width * 0.4f, head * 1.6f},
              {-width * 0.5f, head * 0.8f},
              {-width * 0.45f, head * 0.2f}};
  Canvas shape = Shape(paper, [&](cairo_t* cr) {
    OutlinePath(cr, at, body);
    cairo_fill(cr);
  });
  Wash(paper, shape,
       {.ink = 0.08f,
        .bleed = 0.5f,
        .rag = 0.3f,
        .rim = 2.5f,
        .mottle = 0.2f,
        .mottle_scale = 10.0f,
        .seed = seed});
  // Strands of hair down the back, the face's edge in front.
  BrushStyle strand{.width = std::max(1.2f, width * 0.12f),
                    .ink = 0.55f,
                    .dryness = 0.6f,
                    .bristles = 4,
                    .taper_in = 0.05f,
                    .taper_out = 0.6f,
                    .seed = seed};
  Stroke(paper,
         at({{-width * 0.2f, head * 0.2f, 1.0f},
             {-width * 0.25f, head * 1.4f, 0.8f},
             {-width * 0.15f, std::min(length * 0.5f, head * 3.0f), 0.4f}}),
         strand);
  Spot(paper, at, width * 0.18f, head * 0.55f, std::max(0.9f, width * 0.13f), head * 0.12f, 0.95f,
       true);
  BrushStyle edge{.width = std::max(1.4f, width * 0.2f),
                  .ink = 0.95f,
                  .dryness = 0.45f,
                  .bristles = 6,
                  .taper_in = 0.03f,
                  .taper_out = 0.4f,
                  .seed = seed + 1};
  Stroke(paper,
         at({{width * 0.4f, head * 0.15f, 0.8f},
             {width * 0.5f, head * 0.8f, 1.0f},
             {width * 0.3f, length * 0.55f, 0.9f},
             {0, length, 0.3f}}),
         edge);
  edge.seed = seed + 2;
  edge.dryness = 0.65f;
  Stroke(paper,
         at({{-width * 0.4f, head * 0.3f, 0.7f},
             {-width * 0.35f, length * 0.5f, 0.9f},
             {-width * 0.05f, length * 0.95f, 0.3f}}),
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
    FullGhost(paper, {.dx = kAxisStageX, .dy = kTopStageY}, poses[i], 100u + i);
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
    FullGhost(paper,
              {.dx = kAxisStageX, .dy = kTopStageY, .pivot_x = kAxisStageX, .squeeze = t.squeeze},
              pose, 100);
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
