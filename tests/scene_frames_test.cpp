// The scene scripts, held against chosen frames: the copies a frame must make
// (picture, rectangle, operation, and for pairs the mask right before its colour
// picture), the copies it must not make, the trembling patches, the lazy loading
// of the title sheet and the frames that must come out black.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "display/bgform.h"
#include "hosts/headless/headless_platform.h"
#include "tools/render/trace_printer.h"

namespace noctiva {
namespace {

// A loaded show whose frames can be drawn one at a time, at any scene and tick.
struct ShowRun {
  // The platform and the trace are declared before the form because members are built in
  // declaration order, and the form is handed both of them when it is built.
  HeadlessPlatform platform{1024, 768};
  TracePrinter trace;
  Bgform form{platform, &trace};

  // The show is loaded once per run, so every frame drawn through this run shares one form and its
  // loaded sheets.
  ShowRun() { form.Load(); }

  // The events of one tick, drawn as (scene, tick).
  std::string Frame(int scene, int tick) {
    // Setting the scene and tick directly jumps straight to any frame without playing the ticks
    // before it; the timer handler then draws that frame.
    form.scene = scene;
    form.tick = tick;
    return Tick();
  }
  std::string Tick() {
    // The trace is emptied first so the returned text holds only this tick's events; otherwise
    // copies from earlier frames could satisfy a later search.
    trace.Clear();
    form.Timer1Timer();
    return trace.Text();
  }
};

// Builds one trace line in the form "blt <picture> <index> x y w h rop"; a negative index prints
// "-". For example, ("dorotabo up", 7, 400, 300, 80, 10, "0x8800C0") gives "blt dorotabo up 7 400
// 300 80 10 0x8800C0" and a newline.
std::string Line(const char* picture, int index, int x, int y, int w, int h, const char* rop) {
  char line[128];
  const std::string indexText = index < 0 ? "-" : std::to_string(index);
  std::snprintf(line, sizeof line, "blt %s %s %d %d %d %d %s\n", picture, indexText.c_str(), x, y,
                w, h, rop);
  return line;
}

// "logo emblem" copied with the copy operation.
std::string Copy(const char* picture, int x, int y, int w, int h, int index = -1) {
  // The default index of -1 prints "-" in place of an index.
  return Line(picture, index, x, y, w, h, "0xCC0020");
}

// A stamp: the mask operation alone.
std::string Stamp(const char* picture, int x, int y, int w, int h) {
  return Line(picture, -1, x, y, w, h, "0x8800C0");
}

// A sprite pair: the mask, then at once the colour picture one index below it.
std::string Pair(const char* picture, int mask, int x, int y, int w, int h) {
  // The two lines are joined, so a search finds the pair only when the colour copy comes right
  // after its mask. For example, mask 7 is followed by colour picture 6 with the same rectangle.
  return Line(picture, mask, x, y, w, h, "0x8800C0") +
         Line(picture, mask - 1, x, y, w, h, "0x660040");
}

// One frame to draw and what its trace must and must not hold.
struct FrameCase {
  int scene, tick;
  std::vector<std::string> copies;  // each must occur; joined ones in this order
  // Each entry is matched as a prefix after "blt ". "dorotabo lleft 3 ", with its trailing space,
  // rules out index 3 but not 31, while "dorotabo up" rules out every index of that picture.
  std::vector<std::string> absent;  // no copy of these pictures
};

// A joined entry must appear as one unbroken run of lines, so it checks both the pieces and their
// order. Separate entries only need to occur somewhere in the frame.
TEST(SceneFrames, ChosenFramesMakeTheirCopies) {
  const std::vector<FrameCase> cases = {
      // Rising: nothing of the figure before tick 15, then 10 rows a tick.
      {29, 14, {Copy("dorotabo back", 200, 0, 440, 480)}, {"dorotabo up"}},
      {29, 15, {Pair("dorotabo up", 7, 400, 300, 80, 10)}, {}},
      {29, 23, {Pair("dorotabo up", 7, 400, 220, 80, 90)}, {}},
      {30,
       1,
       {Copy("dorotabo back", 200, 0, 440, 480) + Pair("dorotabo land", 1, 340, 297, 118, 29) +
        Pair("dorotabo up", 7, 400, 220, 80, 90) + Pair("dorotabo land", 3, 379, 306, 119, 33) +
        Pair("dorotabo land", 3, 423, 320, 119, 33)},
       {}},
      {31, 1, {Pair("dorotabo up", 9, 340, 220, 141, 90)}, {}},
      {31, 3, {Pair("dorotabo up", 9, 340, 200, 141, 110)}, {}},
      // The crawl's two frames differ in pieces and order.
      {32,
       1,
       {Pair("dorotabo lleft", 1, 350, 250, 94, 86) + Pair("dorotabo lleft", 7, 330, 222, 71, 60) +
        Pair("dorotabo lleft", 5, 270, 240, 140, 80) + Pair("dorotabo land", 3, 369, 306, 119, 33) +
        Pair("dorotabo land", 3, 423, 320, 119, 33) + Stamp("dorotabo logo", 287, -99, 50, 120)},
       {"dorotabo lleft 3 ", "dorotabo up"}},
      {32,
       2,
       {Pair("dorotabo lleft", 3, 260, 195, 133, 122) +
        Pair("dorotabo lleft", 7, 320, 222, 71, 60)},
       {"dorotabo lleft 5 "}},
      // The title's three formulas: down, at rest, up.
      {32, 10, {Stamp("dorotabo logo", 287, 36, 50, 120)}, {}},
      {32, 11, {Stamp("dorotabo logo", 287, 36, 50, 120)}, {}},
      {32, 15, {Stamp("dorotabo logo", 287, 36, 50, 120)}, {}},
      {32, 16, {Stamp("dorotabo logo", 287, 36, 50, 120)}, {}},
      {32, 17, {Stamp("dorotabo logo", 287, 21, 50, 120)}, {}},
      {32, 20, {}, {"dorotabo up"}},
      {32,
       21,
       {Pair("dorotabo up", 3, 470, 330, 80, 10) + Pair("dorotabo land", 3, 423, 320, 119, 33)},
       {}},
      {32,
       23,
       {Pair("dorotabo lleft", 1, 130, 250, 94, 86) + Pair("dorotabo lleft", 7, 110, 222, 71, 60) +
        Pair("dorotabo lleft", 5, 50, 240, 140, 80) + Pair("dorotabo land", 3, 149, 306, 119, 33) +
        Pair("dorotabo up", 3, 470, 310, 80, 30)},
       {}},
      {33,
       1,
       {Pair("dorotabo up", 1, 475, 326, 80, 10) + Pair("dorotabo up", 3, 470, 300, 80, 40) +
        Pair("dorotabo land", 3, 423, 320, 119, 33) + Stamp("dorotabo logo", 287, -84, 50, 120)},
       {}},
      {33, 4, {Stamp("dorotabo logo", 287, -129, 50, 120)}, {"dorotabo lleft 5 "}},
      // Looking back: the hand waves in two frames.
      {34,
       1,
       {Pair("dorotabo lleft", 3, 50, 195, 133, 122) + Pair("dorotabo right", 7, 110, 222, 71, 60) +
        Pair("dorotabo land", 3, 149, 306, 119, 33) + Pair("dorotabo up", 1, 475, 296, 80, 40) +
        Pair("dorotabo up", 3, 470, 270, 80, 70)},
       {"dorotabo up 5 "}},
      {34, 2, {Pair("dorotabo up", 5, 460, 265, 80, 70)}, {"dorotabo up 3 "}},
      // The return, with the hand's height running out to nothing and below.
      {35,
       1,
       {Pair("dorotabo right", 1, 200, 250, 94, 86) + Pair("dorotabo right", 7, 260, 222, 71, 60) +
        Pair("dorotabo right", 5, 230, 240, 140, 80) + Pair("dorotabo land", 3, 169, 306, 119, 33) +
        Pair("dorotabo up", 3, 470, 310, 80, 10)},
       {"dorotabo right 3 "}},
      {35, 2, {Pair("dorotabo up", 3, 470, 300, 80, 0)}, {}},
      {35,
       11,
       {Pair("dorotabo right", 1, 400, 250, 94, 86) + Pair("dorotabo right", 7, 460, 222, 71, 60) +
        Pair("dorotabo right", 5, 430, 240, 140, 80) + Pair("dorotabo land", 3, 369, 306, 119, 33) +
        Pair("dorotabo up", 3, 470, 210, 80, -90)},
       {}},
      // Sinking.
      {36, 1, {Pair("dorotabo up", 9, 340, 190, 141, 120)}, {}},
      {36, 3, {Pair("dorotabo up", 9, 340, 210, 141, 100)}, {}},
      {37, 1, {Pair("dorotabo up", 7, 400, 220, 80, 90)}, {}},
      {37, 9, {Pair("dorotabo up", 7, 400, 300, 80, 10)}, {}},
      {37, 10, {Pair("dorotabo land", 3, 423, 320, 119, 33)}, {"dorotabo up"}},
      // The panels spread; the banners slide in, rounded half to even.
      {38,
       1,
       {Copy("logo logob", 253, 160, 140, 160, 3) + Copy("logo logob", 251, 160, 140, 160, 2) +
        Copy("logo logob", 249, 160, 140, 160, 1) + Copy("logo logob", 247, 160, 140, 160, 0)},
       {"logo emblem", "logo url"}},
      {38, 56, {}, {"logo emblem", "logo url"}},
      {38, 57, {Copy("logo emblem", 619, 352, 362, 29) + Copy("logo url", -350, 381, 371, 19)}, {}},
      {38, 60, {Copy("logo emblem", 558, 352, 362, 29) + Copy("logo url", -288, 381, 371, 19)}, {}},
      {38, 68, {Copy("logo url", -124, 381, 371, 19)}, {}},
      {38, 72, {Copy("logo url", -41, 381, 371, 19)}, {}},
      {38, 76, {Copy("logo emblem", 230, 352, 362, 29) + Copy("logo url", 42, 381, 371, 19)}, {}},
      {38,
       80,
       {Copy("logo logob", 490, 160, 140, 160, 3) + Copy("logo logob", 330, 160, 140, 160, 2) +
        Copy("logo logob", 170, 160, 140, 160, 1) + Copy("logo logob", 10, 160, 140, 160, 0) +
        Copy("logo emblem", 147, 352, 362, 29) + Copy("logo url", 124, 381, 371, 19)},
       {}},
      {39,
       8,
       {Copy("logo logob", 10, 160, 140, 160, 0) + Copy("logo emblem", 139, 352, 362, 29) +
        Copy("logo url", 135, 381, 371, 19)},
       {"dorotabo"}},
      {40,
       1,
       {Copy("logo emblem", 89, 352, 362, 29) + Copy("logo url", 189, 381, 371, 19) +
        Copy("dorotabo up", 320, 470, 80, 10, 6)},
       {}},
      {40, 8, {Copy("dorotabo up", 320, 410, 80, 70, 6)}, {}},
      {40,
       10,
       {Copy("logo emblem", -361, 352, 362, 29) + Copy("logo url", 639, 381, 371, 19) +
        Copy("dorotabo up", 320, 410, 80, 70, 6)},
       {}},
      {41,
       1,
       {Copy("logo logob", 10, 160, 140, 160, 0) + Copy("dorotabo up", 320, 420, 80, 60, 6)},
       {"logo emblem"}},
      {41, 7, {Copy("dorotabo up", 320, 480, 80, 0, 6)}, {}},
      // The well: rising stages, the turn, the sway, the turn back.
      {42,
       1,
       {Copy("kyokotsu back", 0, 6, 440, 480) + Pair("kyokotsu body", 31, 110, 321, 18, 118)},
       {}},
      {42, 5, {Pair("kyokotsu body", 39, 110, 85, 18, 354)}, {}},
      {42, 6, {Pair("kyokotsu body", 13, 110, 53, 18, 379)}, {}},
      {42, 7, {Pair("kyokotsu body", 11, 100, 53, 122, 390)}, {}},
      {42, 9, {Pair("kyokotsu body", 7, 60, 53, 122, 390)}, {}},
      {43, 1, {Pair("kyokotsu body", 5, 60, 53, 163, 404)}, {}},
      {43, 3, {Pair("kyokotsu body", 3, 60, 53, 163, 404)}, {}},
      {43, 6, {Pair("kyokotsu body", 1, 60, 53, 163, 404)}, {}},
      {43, 14, {Pair("kyokotsu body", 5, 60, 53, 163, 404)}, {}},
      {44, 1, {Pair("kyokotsu body", 7, 60, 53, 122, 390)}, {}},
      {44, 3, {Pair("kyokotsu body", 11, 100, 53, 122, 390)}, {}},
      {44, 4, {Pair("kyokotsu body", 13, 110, 53, 18, 379)}, {"kyokotsu body 11 "}},
      {45, 1, {Pair("kyokotsu body", 35, 110, 73, 18, 236)}, {}},
      {45, 2, {Pair("kyokotsu body", 33, 110, 73, 18, 177)}, {}},
      // The falling sliver: step tables, sized by its colour picture.
      {46,
       1,
       {Pair("kyokotsu body", 15, 110, 73, 14, 117) + Stamp("kyokotsu logo", 303, -99, 50, 120)},
       {}},
      {46, 2, {Pair("kyokotsu body", 17, 115, 81, 60, 102)}, {}},
      {46, 3, {Pair("kyokotsu body", 19, 122, 113, 100, 59)}, {}},
      {46, 4, {Pair("kyokotsu body", 21, 156, 138, 115, 14)}, {}},
      {46,
       9,
       {Pair("kyokotsu body", 19, 270, 243, 100, 59) + Stamp("kyokotsu logo", 303, 21, 50, 120)},
       {}},
      {46, 13, {Stamp("kyokotsu logo", 303, 21, 50, 120)}, {}},
      {46,
       14,
       {Pair("kyokotsu body", 19, 372, 373, 100, 59) + Stamp("kyokotsu logo", 303, 21, 50, 120)},
       {}},
      {46,
       15,
       {Pair("kyokotsu body", 21, 373, 415, 115, 14) + Stamp("kyokotsu logo", 303, 6, 50, 120)},
       {}},
      {46, 16, {Pair("kyokotsu body", 19, 333, 415, 100, 59)}, {}},
      {46,
       22,
       {Pair("kyokotsu body", 21, 327, 462, 115, 14) + Stamp("kyokotsu logo", 303, -99, 50, 120)},
       {}},
      // The falling title and the return.
      {47, 1, {Pair("kyokotsu body", 21, -134, 162, 115, 14)}, {"logo logoa"}},
      {47, 2, {Copy("logo logoa", 10, -144, 140, 160, 0)}, {"logo logoa 1 "}},
      {47,
       12,
       {Copy("logo logoa", 10, 16, 140, 160, 0) + Copy("logo logoa", 170, -144, 140, 160, 1) +
        Pair("kyokotsu body", 21, 42, 184, 115, 14)},
       {}},
      {47,
       21,
       {Copy("logo logoa", 10, 160, 140, 160, 0) + Copy("logo logoa", 170, 0, 140, 160, 1)},
       {}},
      {48,
       1,
       {Copy("logo logoa", 10, 160, 140, 160, 0) + Copy("logo logoa", 330, -144, 140, 160, 2) +
        Copy("logo logoa", 170, 16, 140, 160, 1) + Pair("kyokotsu body", 21, 202, 202, 115, 14)},
       {"logo logoa 3 "}},
      {48, 10, {Copy("logo logoa", 170, 160, 140, 160, 1)}, {"logo logoa 3 "}},
      {48,
       11,
       {Copy("logo logoa", 170, 160, 140, 160, 1) + Copy("logo logoa", 490, -144, 140, 160, 3)},
       {}},
      {48,
       20,
       {Copy("logo logoa", 490, 0, 140, 160, 3) + Pair("kyokotsu body", 21, 506, 240, 115, 14)},
       {}},
      {49,
       1,
       {Copy("logo logoa", 490, 16, 140, 160, 3) + Pair("kyokotsu body", 21, 498, 242, 115, 14) +
        Copy("logo artmark", 471, -25, 169, 29)},
       {}},
      {49, 11, {Copy("logo logoa", 490, 160, 140, 160, 3)}, {}},
      {49,
       20,
       {Pair("kyokotsu body", 21, 270, 280, 115, 14) + Copy("logo artmark", 471, 70, 169, 29)},
       {}},
      {50,
       1,
       {Copy("logo logoa", 10, 176, 140, 160, 0) + Copy("logo logoa", 170, 160, 140, 160, 1) +
        Copy("logo logoa", 330, 160, 140, 160, 2) + Copy("logo artmark", 471, 70, 169, 29) +
        Copy("logo logoa", 490, 160, 140, 160, 3) + Pair("kyokotsu body", 21, 258, 282, 115, 14)},
       {}},
      {50, 11, {Copy("logo logoa", 170, 176, 140, 160, 1)}, {}},
      {50,
       31,
       {Copy("logo logoa", 330, 336, 140, 160, 2) + Copy("logo artmark", 471, 65, 169, 29) +
        Copy("logo logoa", 490, 176, 140, 160, 3) + Pair("kyokotsu body", 21, -102, 342, 115, 14)},
       {}},
      {50,
       53,
       {Copy("logo logoa", 490, 528, 140, 160, 3) + Pair("kyokotsu body", 21, -366, 386, 115, 14)},
       {}},
  };
  // All cases share one run, and each case sets its own scene and tick before drawing.
  ShowRun run;
  for (const FrameCase& c : cases) {
    const std::string events = run.Frame(c.scene, c.tick);
    for (const std::string& copies : c.copies) {
      // The leading newline makes a match start at the beginning of a line, so a copy on the
      // trace's first line would not be found.
      EXPECT_NE(events.find("\n" + copies), std::string::npos)
          << "scene " << c.scene << " tick " << c.tick << " lacks" << copies << "in\n"
          << events;
    }
    for (const std::string& picture : c.absent) {
      // Any copy line beginning with the given text counts as a failure, whatever rectangle or
      // operation it has.
      EXPECT_EQ(events.find("blt " + picture), std::string::npos)
          << "scene " << c.scene << " tick " << c.tick << " copies " << picture;
    }
  }
}

// Reads the four jitter values of a tick's events and the rectangles of its land pairs.
struct Trembling {
  // The four numbers of a "shake x1 y1 x2 y2" line; if a tick holds several such lines, the last
  // one wins.
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  // Only the mask copies, with indices 1 and 3, are collected; the colour copies at 0 and 2 fall
  // through both tests.
  std::vector<std::array<int, 2>> land1, land3;  // (X, Y) of each mask copy
};

Trembling ReadTrembling(const std::string& events) {
  Trembling t;
  std::istringstream lines(events);
  std::string line;
  while (std::getline(lines, line)) {
    int index = 0, x = 0, y = 0;
    // A return of 4 means only a full shake line matched; continue skips the land check for it.
    if (std::sscanf(line.c_str(), "shake %d %d %d %d", &t.x1, &t.y1, &t.x2, &t.y2) == 4) continue;
    // A return of 3 requires the index and both coordinates; the width, height and operation are
    // not read.
    if (std::sscanf(line.c_str(), "blt dorotabo land %d %d %d", &index, &x, &y) == 3) {
      if (index == 1) t.land1.push_back({x, y});
      if (index == 3) t.land3.push_back({x, y});
    }
  }
  return t;
}

// Scenes 29, 31, 36 and 37 are the ones marked with jitter in kScenes, each run from tick 1 to its
// last tick.
TEST(SceneFrames, TheFrontPatchesTrembleEachWithItsOwnJitterPairAndTheLastNever) {
  ShowRun run;
  bool sawDifferentPairs = false;
  for (const auto [scene, lastTick] : {std::array{29, 23}, {31, 3}, {36, 3}, {37, 15}}) {
    for (int tick = 1; tick <= lastTick; ++tick) {
      const Trembling t = ReadTrembling(run.Frame(scene, tick));
      // Every trembling tick must hold exactly one land 1 mask and two land 3 masks; otherwise the
      // indexing below would be invalid.
      ASSERT_EQ(t.land1.size(), 1u);
      ASSERT_EQ(t.land3.size(), 2u);
      // The land 1 mask is moved by the second jitter pair, the first land 3 mask by the first
      // pair, and the second land 3 mask stays fixed. For example, "shake 2 -1 0 3" puts land 1 at
      // (340, 300) and the first land 3 at (381, 305).
      EXPECT_EQ(t.land1[0], (std::array{340 + t.x2, 297 + t.y2})) << scene << " " << tick;
      EXPECT_EQ(t.land3[0], (std::array{379 + t.x1, 306 + t.y1})) << scene << " " << tick;
      EXPECT_EQ(t.land3[1], (std::array{423, 320})) << scene << " " << tick;
      sawDifferentPairs |= t.x1 != t.x2 || t.y1 != t.y2;
    }
  }
  // If the two pairs were always equal, swapping them in the checks above would still pass; at
  // least one tick must tell them apart.
  EXPECT_TRUE(sawDifferentPairs);
}

TEST(SceneFrames, TheTitleSheetLoadsOnTheFirstTickOfScene38) {
  ShowRun run;
  // The last ticks of all scenes add up to 362
  // (23+5+3+23+4+5+11+3+15+80+8+10+7+9+14+4+2+22+21+20+20+53). One full loop therefore must reach
  // scene 38, tick 1 from any starting point.
  for (int n = 0; !(run.form.scene == 38 && run.form.tick == 1); ++n) {
    ASSERT_LT(n, 362) << "scene 38 never comes";
    run.Tick();
    // The check runs after every tick, up to the one that leaves scene 38, tick 1 as the next
    // frame to draw, so no earlier frame may have loaded the title sheet.
    ASSERT_FALSE(run.form.sheets.IsLoaded(Sheet::logo))
        << "loaded before scene 38, at " << run.form.scene << " " << run.form.tick;
  }
  // This tick draws scene 38, tick 1 itself, and that draw is what must load the sheet.
  run.Tick();
  EXPECT_TRUE(run.form.sheets.IsLoaded(Sheet::logo));
}

TEST(SceneFrames, EveryFrameIsDrawnFromNothingSoASecondLoopRepeatsTheFirst) {
  ShowRun run;
  std::vector<std::string> first;
  // The first pass records exactly one loop of 362 ticks, so index n of the second pass is the
  // same frame.
  for (int n = 0; n < 362; ++n) first.push_back(run.Tick());
  for (int n = 0; n < 362; ++n) {
    const std::string events = run.Tick();
    // Frames with a shake line get new random offsets on each pass, so they cannot be compared.
    if (events.find("shake") != std::string::npos) continue;  // fresh jitter each pass
    // Both sides drop everything up to the first newline, and the remaining copies must match the
    // first pass exactly; n + 1 is the frame's position in the loop.
    EXPECT_EQ(events.substr(events.find('\n')), first[n].substr(first[n].find('\n'))) << n + 1;
  }
}

}  // namespace
}  // namespace noctiva
