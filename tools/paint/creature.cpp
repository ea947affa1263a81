// The mud creature. Each figure is designed once in stage coordinates of the
// scenes that show it and cut into the parts the scenes put together, so that
// shoulders meet arms and the head sits on the trunk in every frame.
//
// The crawl is designed facing left with the trunk's left edge at x = 0 (the
// scenes add the crawl position X): trunk at (0, 250), head at (-20, 222),
// arms at (-80, 195) in the first pose and (-80, 240) in the second. Facing
// right the scenes put the head at (60, 222) and the arms at (30, 195) or
// (30, 240): the same design mirrored about the trunk's middle, each part
// shifted into its own window.
#include <cmath>

#include "tools/paint/dorotabo.h"
#include "tools/paint/mud_marks.h"
#include "tools/paint/noise.h"

namespace noctiva::paint {
namespace {

constexpr int kScale = 4;

using Pts = std::vector<BrushPoint>;

const Pts kTrunk = {{9, 332},  {8, 300},  {14, 281}, {27, 268}, {44, 261}, {58, 258},
                    {71, 262}, {82, 272}, {87, 290}, {88, 312}, {85, 332}, {48, 336}};

const Pts kShouldersReach = {{20, 262}, {34, 250}, {50, 254}, {52, 276},
                             {48, 298}, {30, 302}, {18, 288}};
const Pts kShouldersStretch = {{22, 258}, {36, 244}, {54, 246}, {58, 262},
                               {54, 282}, {34, 288}, {20, 276}};

void Trunk(Paper& p, const Placement& at) {
  MudMass(p, at, kTrunk, 0.72f, 11);
  // A ridge of mud along the back.
  BrushStyle ridge{.width = 5.0f, .ink = 0.9f, .dryness = 0.55f, .bristles = 12, .seed = 12};
  Stroke(p, at({{20, 272, 0.5f}, {42, 262, 1.0f}, {64, 262, 0.9f}, {82, 276, 0.5f}}), ridge);
}

// An eye of the mud: a slanted, ragged socket pressed deep into the mass, a
// darker pupil sunk off its middle, a heavy brow stroke hanging over it and
// only a dim grey glint: an eye that glares out of the dark, not a drawn dot.
void Eye(Paper& p, const Placement& at, float x, float y, float size, float slant,
         std::uint32_t seed) {
  auto pt = [&](float u, float v, float pressure = 1.0f) {
    return BrushPoint{x + u * size, y + v * size + u * slant * size, pressure};
  };
  // The wet mud round the socket catches the light, so the dark eye stands
  // out of the mottled face at the show's size.
  BrushStyle rim{.width = size * 0.55f,
                 .ink = 0.5f,
                 .dryness = 0.4f,
                 .bristles = 10,
                 .taper_in = 0.2f,
                 .taper_out = 0.3f,
                 .lifts = true,
                 .seed = seed + 3};
  Stroke(p,
         at({pt(-1.9f, 0.5f, 0.6f), pt(-0.9f, 0.95f, 1.0f), pt(0.5f, 0.85f, 1.0f),
             pt(1.7f, 0.2f, 0.7f)}),
         rim);
  Canvas socket = Shape(p, [&](cairo_t* cr) {
    OutlinePath(cr, at,
                {pt(-1.45f, 0.3f), pt(-0.75f, -0.45f), pt(0.3f, -0.62f), pt(1.05f, -0.4f),
                 pt(1.4f, -0.05f), pt(0.7f, 0.42f), pt(-0.3f, 0.55f), pt(-1.0f, 0.5f)});
    cairo_fill(cr);
  });
  Wash(p, socket,
       {.ink = 0.82f, .bleed = 0.6f, .rag = 0.6f, .rag_scale = 1.6f, .rim = 0.9f, .seed = seed});
  Canvas pupil = Shape(p, [&](cairo_t* cr) {
    OutlinePath(cr, at,
                {pt(-0.45f, -0.05f), pt(-0.05f, -0.45f), pt(0.45f, -0.25f), pt(0.4f, 0.3f),
                 pt(-0.15f, 0.4f)});
    cairo_fill(cr);
  });
  Wash(p, pupil, {.ink = 1.0f, .bleed = 0.3f, .rag = 0.4f, .rag_scale = 1.2f, .seed = seed + 2});
  BrushStyle brow{.width = size * 0.8f,
                  .ink = 1.0f,
                  .dryness = 0.55f,
                  .bristles = 10,
                  .taper_in = 0.1f,
                  .taper_out = 0.6f,
                  .seed = seed + 1};
  Stroke(p, at({pt(-1.6f, -0.35f, 0.6f), pt(-0.4f, -1.15f, 1.1f), pt(1.5f, -0.95f, 0.45f)}), brow);
  BrushPoint g = pt(-0.28f, -0.22f);
  Spot(p, at, g.x, g.y, size * 0.16f, size * 0.13f, 0.5f, true);
}

// An open maw: a dark hollow inside the mud with a ragged edge, the wet
// lower lip catching the light, and mud hanging from it.
void Maw(Paper& p, const Placement& at, const Pts& hollow, const Pts& lower_lip,
         std::uint32_t seed) {
  Canvas shape = Shape(p, [&](cairo_t* cr) {
    OutlinePath(cr, at, hollow);
    cairo_fill(cr);
  });
  Wash(p, shape,
       {.ink = 1.0f, .bleed = 0.5f, .rag = 0.9f, .rag_scale = 1.1f, .rim = 0.4f, .seed = seed});
  // The upper lip overhangs it in one heavy, uneven press of the brush.
  BrushStyle upper{.width = 2.6f,
                   .ink = 1.0f,
                   .dryness = 0.5f,
                   .bristles = 8,
                   .taper_in = 0.2f,
                   .taper_out = 0.5f,
                   .seed = seed + 3};
  std::size_t half = hollow.size() / 2;
  Pts top(hollow.begin(), hollow.begin() + static_cast<std::ptrdiff_t>(half) + 1);
  for (std::size_t i = 0; i < top.size(); ++i) top[i].pressure = i == 1 ? 1.2f : 0.6f;
  Stroke(p, at(top), upper);
  BrushStyle lip{.width = 1.6f,
                 .ink = 0.55f,
                 .dryness = 0.6f,
                 .bristles = 6,
                 .taper_in = 0.3f,
                 .taper_out = 0.5f,
                 .lifts = true,
                 .seed = seed + 1};
  Stroke(p, at(lower_lip), lip);
  const BrushPoint& hang = lower_lip[lower_lip.size() / 2];
  Drip(p, at, hang.x, hang.y + 1.0f, 7.0f, 2.4f, seed + 2);
}

// The head in profile, facing left: a heavy brow, a snout of mud and a jaw
// hanging open under it. The jaw sits high enough to show above the arms.
const Pts kHead = {{-19, 248}, {-14, 237}, {-2, 229}, {14, 225}, {30, 230}, {42, 242},  {49, 258},
                   {48, 274},  {34, 280},  {16, 278}, {2, 274},  {-9, 268}, {-16, 262}, {-6, 256}};

void Head(Paper& p, const Placement& at) {
  MudMass(p, at, kHead, 0.7f, 21, 0.2f, 0.4f);
  Eye(p, at, 1, 240, 4.4f, 0.18f, 22);
  Maw(p, at, {{-21, 248}, {-9, 251}, {1, 256}, {-6, 260}, {-18, 264}, {-22, 257}},
      {{-17, 264.5f, 0.6f}, {-10, 262.5f, 1.0f}, {-3, 259.5f, 0.5f}}, 25);
}

// The mass of mud the arms grow from: no outlined blob but a dark wash that
// bleeds into the arms' roots, worked over with dry strokes that run on into
// the arms, and one bold contour only along the back where it turns away.
void ShoulderMass(Paper& p, const Placement& at, const Pts& outline, const Pts& back,
                  const Pts& roots, std::uint32_t seed) {
  Canvas body = Shape(p, [&](cairo_t* cr) {
    OutlinePath(cr, at, outline);
    cairo_fill(cr);
  });
  Wash(p, body,
       {.ink = 0.45f,
        .bleed = 2.4f,
        .rag = 0.8f,
        .rag_scale = 3.0f,
        .rim = 0.3f,
        .mottle = 0.3f,
        .mottle_scale = 6.0f,
        .seed = seed});
  Wash(p, body,
       {.ink = 0.65f,
        .bleed = 1.2f,
        .rag = 0.6f,
        .rag_scale = 4.0f,
        .rim = 0.2f,
        .mottle = 0.4f,
        .mottle_scale = 5.0f,
        .seed = seed + 1});
  Random r(seed);
  float cx = 0.0f, cy = 0.0f;
  for (const BrushPoint& q : back) cx += q.x, cy += q.y;
  cx /= back.size(), cy /= back.size();
  for (std::size_t i = 0; i < roots.size(); ++i) {
    const BrushPoint& root = roots[i];
    BrushStyle side{.width = 10.0f,
                    .ink = 0.85f,
                    .dryness = 0.75f,
                    .bristles = 14,
                    .taper_in = 0.2f,
                    .taper_out = 0.35f,
                    .seed = seed * 7u + static_cast<std::uint32_t>(i)};
    float mx = (cx + root.x) * 0.5f, my = (cy + root.y) * 0.5f + r.Range(-2.0f, 2.0f);
    Stroke(p,
           at(Pts{{cx + r.Range(-2.0f, 2.0f), cy + (root.y - cy) * 0.3f, 0.8f},
                  {mx, my, 1.0f},
                  {root.x - 6.0f, root.y, 0.8f}}),
           side);
  }
  BrushStyle contour{.width = 3.6f,
                     .ink = 1.0f,
                     .dryness = 0.55f,
                     .bristles = 12,
                     .taper_in = 0.1f,
                     .taper_out = 0.5f,
                     .seed = seed + 5};
  Stroke(p, at(back), contour);
  // The wet crown catching the light, lifted just inside the back.
  Pts crown;
  for (std::size_t i = 0; i + 1 < back.size(); ++i)
    crown.push_back(
        {back[i].x + (cx - back[i].x) * 0.3f, back[i].y + (cy - back[i].y) * 0.3f, 0.8f});
  BrushStyle lift{.width = 3.0f,
                  .ink = 0.4f,
                  .dryness = 0.8f,
                  .bristles = 8,
                  .taper_in = 0.2f,
                  .taper_out = 0.5f,
                  .lifts = true,
                  .seed = seed + 6};
  Stroke(p, at(crown), lift);
}

void ArmsReach(Paper& p, const Placement& at) {
  MudArm(p, at, {{36, 262, 1.0f}, {12, 240, 0.9f}, {-18, 224, 0.8f}, {-42, 214, 0.7f}}, 17.0f, 31);
  ClawHand(p, at, -42, 214, -2.75f, 36.0f, 0.42f, 0.5f, 32);
  MudArm(p, at, {{34, 290, 1.0f}, {6, 298, 0.9f}, {-22, 300, 0.8f}, {-46, 300, 0.7f}}, 17.0f, 33);
  ClawHand(p, at, -46, 300, 3.0f, 36.0f, 0.4f, -0.6f, 34);
  ShoulderMass(p, at, kShouldersReach,
               {{28, 253, 0.5f},
                {40, 249, 1.0f},
                {51, 259, 1.1f},
                {51, 280, 1.0f},
                {46, 297, 0.7f},
                {34, 302, 0.4f}},
               {{30, 262}, {28, 292}}, 35);
}

void ArmsStretch(Paper& p, const Placement& at) {
  MudArm(p, at, {{42, 262, 1.0f}, {14, 270, 0.9f}, {-16, 280, 0.8f}, {-44, 278, 0.7f}}, 16.0f, 41);
  ClawHand(p, at, -44, 278, 3.05f, 36.0f, 0.4f, -0.5f, 42);
  MudArm(p, at, {{38, 284, 1.0f}, {8, 298, 0.9f}, {-22, 304, 0.8f}, {-46, 304, 0.7f}}, 16.0f, 43);
  ClawHand(p, at, -46, 304, 2.95f, 34.0f, 0.42f, -0.6f, 44);
  ShoulderMass(p, at, kShouldersStretch,
               {{26, 249, 0.5f},
                {40, 243, 1.0f},
                {55, 250, 1.1f},
                {58, 266, 1.0f},
                {52, 283, 0.7f},
                {38, 288, 0.4f}},
               {{34, 262}, {30, 284}}, 45);
}

// Paints one part into its window (top-left at world (x, y)) and stores it.
template <typename Part>
void PutPart(PictureSet& set, const char* name, int index, float x, float y, const Placement& at,
             Part part) {
  const CatalogueEntry* e = FindEntry(Sheet::dorotabo, name, index);
  Paper paper(x, y, e->width, e->height, kScale);
  part(paper, at);
  set.PutPaper(Sheet::dorotabo, name, index, paper);
}

// Facing right: mirrored about the trunk's middle, then moved into the window.
Placement Right(float dx, float scale = 1.0f, float pivot_x = 0.0f, float pivot_y = 0.0f) {
  return {.mirror = true,
          .axis = 47.0f,
          .dx = dx,
          .scale = scale,
          .pivot_x = pivot_x,
          .pivot_y = pivot_y};
}

// A head seen from the front, centred on (0, 0): one great eye and an open
// mouth.
const Pts kFrontHead = {{-22, 2}, {-20, -14}, {-10, -23}, {2, -25}, {14, -22}, {22, -12},
                        {23, 4},  {18, 18},   {8, 24},    {-6, 24}, {-17, 16}};

void FrontHead(Paper& p, const Placement& at, std::uint32_t seed) {
  MudMass(p, at, kFrontHead, 0.72f, seed, 0.3f, 0.4f);
  Eye(p, at, 0, -6, 5.0f, -0.12f, seed + 1);
  // The mouth hangs open: a wide dark hollow sagging to one side.
  Maw(p, at,
      {{-10, 9.5f}, {-4, 7}, {2, 8.5f}, {9, 7.5f}, {8, 11.5f}, {3, 14.5f}, {-4, 15}, {-8, 13}},
      {{-7, 16, 0.5f}, {-1, 16.5f, 1.0f}, {6, 14.5f, 0.5f}}, seed + 3);
}

// Risen to the shoulders, one arm raised (picture coordinates of up(6)).
void RisenShoulders(Paper& p) {
  Placement at;
  MudMass(p, at, {{2, 106}, {6, 88}, {18, 78}, {40, 74}, {62, 80}, {76, 92}, {79, 106}}, 0.72f, 61);
  MudArm(p, at, {{58, 96, 1.0f}, {64, 70, 0.95f}, {62, 46, 0.85f}, {58, 30, 0.8f}}, 15.0f, 62);
  ClawHand(p, at, 58, 36, -1.7f, 29.0f, 0.45f, 0.35f, 63);
  Placement head{.dx = 32, .dy = 58};
  FrontHead(p, head, 64);
}

// Risen to the chest, both arms up (picture coordinates of up(8)); the head
// stands where up(6) has it, on stage.
void RisenChest(Paper& p) {
  Placement at;
  MudMass(p, at,
          {{38, 137}, {42, 112}, {56, 96}, {80, 88}, {106, 88}, {128, 98}, {138, 116}, {140, 137}},
          0.74f, 71);
  MudArm(p, at, {{118, 104, 1.0f}, {130, 78, 0.95f}, {128, 52, 0.85f}, {122, 34, 0.8f}}, 17.0f, 72);
  ClawHand(p, at, 122, 38, -1.75f, 30.0f, 0.45f, 0.35f, 73);
  MudArm(p, at, {{62, 106, 1.0f}, {40, 92, 0.95f}, {28, 70, 0.85f}, {26, 48, 0.8f}}, 17.0f, 74);
  ClawHand(p, at, 26, 52, -1.95f, 32.0f, 0.45f, -0.35f, 75);
  Placement head{.dx = 94, .dy = 62, .scale = 1.15f, .pivot_x = 94, .pivot_y = 62};
  FrontHead(p, head, 76);
}

// The forearm and hand that rise from the mud at the right, in stage
// coordinates: the forearm's picture lies at (475, 296), the hand's at
// (470, 270) or (460, 265).
void Forearm(Paper& p, const Placement& at) {
  MudArm(p, at, {{486, 340, 1.0f}, {486, 320, 1.0f}, {485, 304, 0.95f}, {485, 297, 0.9f}}, 15.0f,
         81);
  // The top of the forearm: the knuckles of a closed hand.
  Spot(p, at, 485, 303, 7.0f, 6.0f, 0.78f, true);
  BrokenOutline(p, at, {{478, 304}, {481, 298}, {488, 297}, {492, 302}}, 2.4f, 0.95f, 0.4f, 82);
}

void HandSpread(Paper& p, const Placement& at) {
  ClawHand(p, at, 485, 302, -1.1f, 34.0f, 0.55f, 0.3f, 83);
}

void HandUp(Paper& p, const Placement& at) {
  ClawHand(p, at, 478, 303, -1.75f, 34.0f, 0.42f, -0.2f, 84);
}

void MudStrip(Paper& p, const Placement&) {
  MudPatch(p,
           {{4, 25},
            {10, 17},
            {20, 14},
            {30, 16},
            {42, 10},
            {54, 13},
            {64, 8},
            {78, 12},
            {90, 9},
            {104, 13},
            {114, 20},
            {112, 26},
            {80, 25},
            {40, 26}},
           91);
}

void MudMound(Paper& p, const Placement&) {
  MudPatch(p,
           {{4, 29},
            {12, 21},
            {24, 17},
            {34, 10},
            {46, 8},
            {56, 4},
            {68, 6},
            {80, 4},
            {92, 11},
            {104, 16},
            {114, 26},
            {100, 30},
            {60, 30},
            {30, 30}},
           92);
}

}  // namespace

void PaintRisen(PictureSet& set) {
  Paper shoulders(0, 0, 80, 106, kScale);
  RisenShoulders(shoulders);
  set.PutPaper(Sheet::dorotabo, "up", 6, shoulders);
  Paper chest(0, 0, 141, 137, kScale);
  RisenChest(chest);
  set.PutPaper(Sheet::dorotabo, "up", 8, chest);
  Placement stage;
  PutPart(set, "up", 0, 475, 296, stage, Forearm);
  PutPart(set, "up", 2, 470, 270, stage, HandSpread);
  PutPart(set, "up", 4, 460, 265, stage, HandUp);
  PutPart(set, "land", 0, 0, 0, stage, MudStrip);
  PutPart(set, "land", 2, 0, 0, stage, MudMound);
}

void PaintCrawl(PictureSet& set) {
  Placement left;
  PutPart(set, "lleft", 0, 0, 250, left, Trunk);
  PutPart(set, "lleft", 2, -80, 195, left, ArmsReach);
  PutPart(set, "lleft", 4, -80, 240, left, ArmsStretch);
  PutPart(set, "lleft", 6, -20, 222, left, Head);
  PutPart(set, "right", 0, 0, 250, Right(0), Trunk);
  PutPart(set, "right", 2, 30, 195, Right(-11), ArmsReach);
  PutPart(set, "right", 4, 30, 240, Right(-4), ArmsStretch);
  // The right-facing head is the smaller picture: scaled about its window's middle.
  PutPart(set, "right", 6, 60, 222, Right(7, 0.74f, 86.5f, 250.5f), Head);
}

}  // namespace noctiva::paint
