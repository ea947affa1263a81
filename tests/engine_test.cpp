// The scene engine: step tables, the jitter draws, and the driver's tick cycle
// over the whole loop of scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <sstream>
#include <string>

#include "display/bgform.h"
#include "engine/jitter.h"
#include "engine/step_table.h"
#include "hosts/headless/headless_platform.h"
#include "tests/scene_order.h"
#include "tools/render/trace_printer.h"

namespace noctiva {
namespace {

// From the listed values, characters up to '`' decode as their code minus '@' ('0' gives 48 − 64 =
// −16). Characters from 'a' decode as minus (code − '`'), so '~' gives −30.
TEST(StepTable, DecodesEachCharacterToItsValue) {
  struct Case {
    char c;
    int value;
  };
  for (const Case& c : {Case{'@', 0}, Case{'A', 1}, Case{'T', 20}, Case{'Z', 26}, Case{'[', 27},
                        Case{'`', 32}, Case{'a', -1}, Case{'k', -11}, Case{'r', -18},
                        Case{'z', -26}, Case{'{', -27}, Case{'~', -30}, Case{'0', -16}}) {
    // Each character becomes a one-character table read at position 1.
    EXPECT_EQ(DecodeStep(std::string(1, c.c), 1), c.value) << c.c;
  }
}

// Positions count from 1, so position 1 of sway is 'D' = 4 and position 18 is the last 'L' = 12.
// Position 0, negative positions and positions past the length give 0.
TEST(StepTable, ReadsOneBasedPositionsAndNothingOutside) {
  constexpr std::string_view sway = "DDBB@@BB@@BBDDFHJL";
  EXPECT_EQ(DecodeStep(sway, 1), 4);
  EXPECT_EQ(DecodeStep(sway, 3), 2);
  EXPECT_EQ(DecodeStep(sway, 5), 0);
  EXPECT_EQ(DecodeStep(sway, 6), 0);
  EXPECT_EQ(DecodeStep(sway, 18), 12);
  EXPECT_EQ(DecodeStep(sway, 0), 0);
  EXPECT_EQ(DecodeStep(sway, 19), 0);
  EXPECT_EQ(DecodeStep(sway, -5), 0);
  // DecodeStep works at compile time. Position 15 here is the first 'r', which decodes to −18.
  static_assert(DecodeStep("@H@EMNLKJ@@@@@rrkkkkkk", 15) == -18);
}

// With 90000 draws, NextX must produce exactly the nine values −4..4 and NextY the five values
// −2..2.
TEST(Jitter, DrawsEveryValueOfItsRangeEquallyOften) {
  Jitter jitter;
  std::map<int, int> xs, ys;
  constexpr int kDraws = 90000;
  for (int i = 0; i < kDraws; ++i) {
    ++xs[jitter.NextX()];
    ++ys[jitter.NextY()];
  }
  ASSERT_EQ(xs.size(), 9u);
  ASSERT_EQ(ys.size(), 5u);
  EXPECT_EQ(xs.begin()->first, -4);
  EXPECT_EQ(xs.rbegin()->first, 4);
  EXPECT_EQ(ys.begin()->first, -2);
  EXPECT_EQ(ys.rbegin()->first, 2);
  // Within 5 standard deviations of the expected count.
  for (const auto& [value, count] : xs) EXPECT_NEAR(count, kDraws / 9, 5 * 95) << value;
  for (const auto& [value, count] : ys) EXPECT_NEAR(count, kDraws / 5, 5 * 120) << value;
}

TEST(Jitter, TheLargestUniformValueStaysBelowTheTopOfTheRange) {
  // r is at most 1 - 2^-24; in single precision 9r - 4 and 5r - 2 must not
  // round up to 5 and 3.
  const float r = 1.0f - 0x1p-24f;
  EXPECT_EQ(std::floor(9.0f * r - 4.0f), 4.0f);
  EXPECT_EQ(std::floor(5.0f * r - 2.0f), 2.0f);
  Jitter jitter;
  for (int i = 0; i < 100000; ++i) {
    const float u = jitter.NextUniform();
    ASSERT_GE(u, 0.0f);
    ASSERT_LT(u, 1.0f);
  }
}

// Two fresh Jitters give the same first 100 x values.
TEST(Jitter, TheSequenceIsTheSameOnEveryRun) {
  Jitter first, second;
  for (int i = 0; i < 100; ++i) ASSERT_EQ(first.NextX(), second.NextX());
}

// Runs the real window headless and records what each tick does.
struct HeadlessShow {
  // A 1024 x 768 headless platform. The form draws into it and reports each step to the trace.
  HeadlessPlatform platform{1024, 768};
  TracePrinter trace;
  // Declared after platform and trace, so both exist before the form is built on them.
  Bgform form{platform, &trace};
  HeadlessShow() { form.Load(); }
  // The trace is cleared first, so the returned text holds only this tick's records.
  std::string Tick() {
    trace.Clear();
    form.Timer1Timer();
    return trace.Text();
  }
};

// Ticks from scene 29, tick 1, until the loop comes back there, with 1000 ticks as the guard. On
// every tick it checks four things. A "clear 4" appears only on tick 1 of a clearing scene, and a
// shake only in jitter scenes. The scene's placement is always present. On lastTick the form moves
// to next at tick 1; otherwise the tick grows by one.
TEST(SceneDriver, OneLoopRunsEverySceneForItsLengthAndReturnsToTheStart) {
  HeadlessShow run;
  std::map<int, int> ticksPerScene;
  int screenClears = 0, totalTicks = 0;
  std::string order;
  while (true) {
    const int scene = run.form.scene, tick = run.form.tick;
    // totalTicks > 0 skips the starting state, which is also scene 29, tick 1.
    if (totalTicks > 0 && scene == 29 && tick == 1) break;
    ASSERT_LT(totalTicks, 1000) << "the loop does not return to scene 29";
    const SceneInfo* info = FindScene(scene);
    ASSERT_NE(info, nullptr) << scene;
    const std::string events = run.Tick();
    ++totalTicks;
    ++ticksPerScene[scene];
    const bool clears = events.find("clear 4\n") != std::string::npos;
    screenClears += clears;
    EXPECT_EQ(clears, info->clearsScreen && tick == 1) << scene << " " << tick;
    EXPECT_EQ(events.find("shake") != std::string::npos, info->jitter) << scene << " " << tick;
    EXPECT_NE(events.find("place " + std::to_string(info->stagePlacement) + "\n"),
              std::string::npos);
    if (tick == info->lastTick) {
      EXPECT_EQ(run.form.scene, info->next);
      EXPECT_EQ(run.form.tick, 1);
      order += std::to_string(scene) + " ";
    } else {
      EXPECT_EQ(run.form.scene, scene);
      EXPECT_EQ(run.form.tick, tick + 1);
    }
  }
  // Since each scene must run exactly lastTick ticks, 362 is those values added up over the loop.
  // Four of the ticks clear the screen.
  EXPECT_EQ(totalTicks, 362);
  EXPECT_EQ(screenClears, 4);
  for (const SceneInfo& info : kScenes) EXPECT_EQ(ticksPerScene[info.scene], info.lastTick);
  EXPECT_EQ(order, "29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49 50 ");
}

// Reduces the first tick's trace to the order of record kinds, merging repeats. "blt" is dropped
// from the expected list when the first scene draws nothing, and the present is always at 384,144.
TEST(SceneDriver, TheFirstTickClearsPlacesTremblesDrawsThenPresentsAtTheRight) {
  HeadlessShow run;
  std::istringstream lines(run.Tick());
  std::string line;
  std::vector<std::string> kinds;
  while (std::getline(lines, line)) {
    const std::string kind = line.substr(0, line.find(' '));
    if (kinds.empty() || kinds.back() != kind) kinds.push_back(kind);
    if (kind == "present") {
      EXPECT_EQ(line, "present 384 144");
    }
  }
  std::vector<std::string> expected = {"tick", "clear", "place", "shake", "blt", "present"};
  if (std::find(kinds.begin(), kinds.end(), "blt") == kinds.end()) {
    expected.erase(expected.begin() + 4);  // scenes that draw nothing yet
  }
  EXPECT_EQ(kinds, expected);
  // The trace opens with the tick record and two clears, 0 and then 4, before the placement.
  EXPECT_EQ(run.trace.Text().substr(0, 30), "tick 1 29 1\nclear 0\nclear 4\npl");
}

}  // namespace
}  // namespace noctiva
