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

namespace noctiva::paint {
namespace {

constexpr int kScale = 4;

using Pts = std::vector<BrushPoint>;

const Pts kTrunk = {{6, 332},  {5, 300},  {12, 280}, {26, 266}, {44, 258}, {58, 255},
                    {72, 259}, {84, 270}, {90, 290}, {92, 312}, {88, 334}, {48, 338}};

const Pts kHead = {{-14, 252}, {-10, 236}, {0, 228},  {14, 226}, {28, 231}, {38, 242},
                   {48, 258},  {50, 276},  {36, 280}, {20, 276}, {8, 274},  {-6, 270}};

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

void Head(Paper& p, const Placement& at) {
  MudMass(p, at, kHead, 0.6f, 21);
  // The single eye, staring ahead: bare paper, a dark pupil, a heavy lid.
  Spot(p, at, 2, 246, 7.0f, 5.5f, 0.02f, true);
  Spot(p, at, -1, 246.5f, 3.0f, 3.4f, 1.0f, true);
  BrushStyle lid{.width = 3.4f, .ink = 1.0f, .dryness = 0.2f, .bristles = 8, .seed = 22};
  Stroke(p, at({{-8, 243, 0.6f}, {0, 239, 1.0f}, {10, 242, 0.6f}}), lid);
  // The open mouth: a dark gash with ragged teeth of bare paper.
  Spot(p, at, -2, 265, 10.0f, 5.5f, 1.0f, true);
  Spot(p, at, -7, 262, 1.4f, 2.2f, 0.15f, true);
  Spot(p, at, -1, 262.5f, 1.3f, 2.0f, 0.15f, true);
  Spot(p, at, 5, 262, 1.2f, 1.8f, 0.15f, true);
  Drip(p, at, -2, 270, 9.0f, 3.0f, 23);
  Drip(p, at, 8, 272, 6.0f, 2.6f, 24);
}

void ArmsReach(Paper& p, const Placement& at) {
  MudArm(p, at, {{36, 262, 1.0f}, {12, 240, 0.9f}, {-18, 224, 0.8f}, {-42, 214, 0.7f}}, 17.0f, 31);
  ClawHand(p, at, -42, 214, -2.75f, 36.0f, 0.42f, 0.5f, 32);
  MudArm(p, at, {{34, 290, 1.0f}, {6, 298, 0.9f}, {-22, 300, 0.8f}, {-46, 300, 0.7f}}, 17.0f, 33);
  ClawHand(p, at, -46, 300, 3.0f, 36.0f, 0.4f, -0.6f, 34);
  MudMass(p, at, kShouldersReach, 0.62f, 35);
}

void ArmsStretch(Paper& p, const Placement& at) {
  MudArm(p, at, {{42, 262, 1.0f}, {14, 270, 0.9f}, {-16, 280, 0.8f}, {-44, 278, 0.7f}}, 16.0f, 41);
  ClawHand(p, at, -44, 278, 3.05f, 36.0f, 0.4f, -0.5f, 42);
  MudArm(p, at, {{38, 284, 1.0f}, {8, 298, 0.9f}, {-22, 304, 0.8f}, {-46, 304, 0.7f}}, 16.0f, 43);
  ClawHand(p, at, -46, 304, 2.95f, 34.0f, 0.42f, -0.6f, 44);
  MudMass(p, at, kShouldersStretch, 0.62f, 45);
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

}  // namespace

void FrontHead(Paper& p, const Placement& at, std::uint32_t seed) {
  MudMass(p, at, kFrontHead, 0.66f, seed);
  Spot(p, at, 0, -5, 8.0f, 6.0f, 0.02f, true);
  Spot(p, at, 1, -4, 3.4f, 3.8f, 1.0f, true);
  BrushStyle lid{.width = 3.6f, .ink = 1.0f, .dryness = 0.2f, .bristles = 8, .seed = seed + 1};
  Stroke(p, at({{-10, -8, 0.6f}, {0, -13, 1.0f}, {10, -9, 0.6f}}), lid);
  Spot(p, at, 0, 12, 9.0f, 5.0f, 1.0f, true);
  Spot(p, at, -4, 9, 1.3f, 2.2f, 0.15f, true);
  Spot(p, at, 3, 9.5f, 1.2f, 2.0f, 0.15f, true);
  Drip(p, at, -3, 17, 8.0f, 3.0f, seed + 2);
}

namespace {

// Risen to the shoulders, one arm raised (picture coordinates of up(6)).
void RisenShoulders(Paper& p) {
  Placement at;
  MudMass(p, at, {{2, 106}, {6, 88}, {18, 78}, {40, 74}, {62, 80}, {76, 92}, {79, 106}}, 0.72f, 61);
  MudArm(p, at, {{58, 96, 1.0f}, {64, 70, 0.95f}, {62, 46, 0.85f}, {58, 30, 0.8f}}, 15.0f, 62);
  ClawHand(p, at, 58, 32, -1.7f, 34.0f, 0.45f, 0.35f, 63);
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
  ClawHand(p, at, 122, 36, -1.75f, 36.0f, 0.45f, 0.35f, 73);
  MudArm(p, at, {{62, 106, 1.0f}, {40, 92, 0.95f}, {28, 70, 0.85f}, {26, 48, 0.8f}}, 17.0f, 74);
  ClawHand(p, at, 26, 50, -1.95f, 36.0f, 0.45f, -0.35f, 75);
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

void MudStrip(Paper& p, const Placement& at) {
  MudMass(p, at,
          {{2, 26},
           {8, 16},
           {24, 11},
           {44, 13},
           {62, 9},
           {84, 12},
           {104, 10},
           {116, 18},
           {116, 28},
           {60, 29}},
          0.6f, 91);
}

void MudMound(Paper& p, const Placement& at) {
  MudMass(p, at,
          {{2, 31}, {12, 20}, {30, 12}, {50, 5}, {70, 4}, {90, 10}, {106, 18}, {117, 30}, {60, 33}},
          0.62f, 92);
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
