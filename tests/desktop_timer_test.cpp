#include <gtest/gtest.h>

#include <vector>

#include "platform/tick_schedule.h"

namespace noctiva {
namespace {

using std::chrono::milliseconds;

// Runs the schedule against a list of moments at which the thread becomes free
// (each after the previous tick has finished) and returns, in milliseconds from
// the start, when each tick runs.
std::vector<int> TickTimes(const std::vector<int>& freeAt) {
  const TickSchedule::Clock::time_point start{};
  TickSchedule schedule;
  schedule.Start(start, milliseconds(150));
  std::vector<int> times;
  for (const int free : freeAt) {
    // A tick runs as soon as the thread is free and the deadline has come.
    const auto now = std::max(start + milliseconds(free), schedule.Deadline());
    EXPECT_TRUE(schedule.Due(now));
    times.push_back(
        static_cast<int>(std::chrono::duration_cast<milliseconds>(now - start).count()));
    schedule.TickDone(now + milliseconds(2));  // each tick takes 2 ms
  }
  return times;
}

TEST(DesktopTimer, TicksComeOneIntervalApartStartingOneIntervalAfterStart) {
  EXPECT_EQ(TickTimes({0, 0, 0, 0}), (std::vector<int>{150, 300, 450, 600}));
}

TEST(DesktopTimer, ALateTickComesWhenTheThreadIsFreeAndTheRhythmIsKept) {
  // The thread is busy until 200: the first tick is 50 late, the next on time.
  EXPECT_EQ(TickTimes({200, 0, 0}), (std::vector<int>{200, 300, 450}));
}

TEST(DesktopTimer, MissedTicksAreDroppedNotMadeUpInABurst) {
  // A stall until 1000 swallows the beats at 150 .. 900: one tick at 1000, then
  // the next beat of the rhythm, 1050, not a run of ticks one after the other.
  EXPECT_EQ(TickTimes({1000, 0, 0}), (std::vector<int>{1000, 1050, 1200}));
}

TEST(DesktopTimer, NotDueBeforeItsDeadlineNorBeforeItStarts) {
  TickSchedule schedule;
  const TickSchedule::Clock::time_point start{};
  EXPECT_FALSE(schedule.Due(start + milliseconds(10000)));
  schedule.Start(start, milliseconds(150));
  EXPECT_FALSE(schedule.Due(start + milliseconds(149)));
  EXPECT_TRUE(schedule.Due(start + milliseconds(150)));
}

}  // namespace
}  // namespace noctiva
