// Device pixels to surface units on Wayland outputs: whole scales, the
// fractional ones compositors offer, scales measured from an output's mode
// and its rounded logical size, and what makes no scale at all.
#include <gtest/gtest.h>

#include "hosts/wayland/device_scale.h"

namespace noctiva {
namespace {

TEST(DesktopWaylandScale, TakesScalesIn120thsToTheirSmallestPair) {
  const struct {
    int n;
    DeviceScale scale;
  } cases[] = {
      {120, {1, 1}},
      {240, {2, 1}},
      {360, {3, 1}},
      {150, {5, 4}},
      {180, {3, 2}},
      {210, {7, 4}},
      {160, {4, 3}},
      {121, {121, 120}},
      // Nothing said: one to one.
      {0, {1, 1}},
      {-180, {1, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleFrom120ths(c.n), c.scale) << c.n;
  }
}

TEST(DesktopWaylandScale, MeasuresAnOutputToTheNearest120th) {
  const struct {
    int device, logical;
    DeviceScale scale;
  } cases[] = {
      {1920, 1920, {1, 1}},
      {3840, 1920, {2, 1}},
      {1920, 1280, {3, 2}},  // 150 %
      {1600, 1280, {5, 4}},  // 125 %
      {1792, 1024, {7, 4}},  // 175 %
      // A logical size rounded by the compositor: 1366 / 1.5 = 910.67.
      {1366, 911, {3, 2}},
      {1366, 910, {3, 2}},
      {0, 1280, {1, 1}},
      {1920, 0, {1, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleFromSizes(c.device, c.logical), c.scale) << c.device << "/" << c.logical;
  }
}

TEST(DesktopWaylandScale, WholeBlocksOfDevicePixelsAreWholeSurfaceUnits) {
  const DeviceScale half{3, 2};
  EXPECT_FALSE(half.whole());
  EXPECT_EQ(half.ToLogical(642), 428);
  EXPECT_EQ(half.ToLogical(-3), -2);
  EXPECT_DOUBLE_EQ(half.ToDevice(428), 642);
  EXPECT_DOUBLE_EQ(half.ToDevice(0.5), 0.75);
  const DeviceScale two{2, 1};
  EXPECT_TRUE(two.whole());
  EXPECT_EQ(two.ToLogical(640), 320);
}

}  // namespace
}  // namespace noctiva
