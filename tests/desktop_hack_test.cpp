// The display mode's command line and where it puts the stage in a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/x11/hack_options.h"
#include "hosts/x11/stage_layout.h"

namespace noctiva {
namespace {

using Target = HackOptions::Target;

// Each case parses into a fresh HackOptions, so whatever the arguments leave alone keeps its
// default: ownWindow, window id 0 and scale 0. The cases show that one dash and two are the same,
// that an id may be hex with 0x or 0X or plain decimal, and that --visual, -install and --mono
// leave the target alone.
TEST(DesktopHackOptions, DaemonConventionsWithOneDashOrTwo) {
  const struct {
    std::vector<std::string> arguments;
    Target target;
    std::uint32_t windowId;
    int scale;
    bool help, version;
  } cases[] = {
      {{}, Target::ownWindow, 0, 0, false, false},
      {{"--root"}, Target::root, 0, 0, false, false},
      {{"-root"}, Target::root, 0, 0, false, false},
      {{"-window"}, Target::ownWindow, 0, 0, false, false},
      {{"--window-id", "0x1a00003"}, Target::windowId, 0x1a00003, 0, false, false},
      {{"-window-id", "0X1A00003"}, Target::windowId, 0x1a00003, 0, false, false},
      {{"--window-id", "27262979"}, Target::windowId, 27262979, 0, false, false},
      {{"-root", "--scale", "3"}, Target::root, 0, 3, false, false},
      {{"--visual", "default", "-install", "--mono", "-root"}, Target::root, 0, 0, false, false},
      {{"--root", "--window"}, Target::ownWindow, 0, 0, false, false},
      {{"-help"}, Target::ownWindow, 0, 0, true, false},
      {{"--version"}, Target::ownWindow, 0, 0, false, true},
  };
  for (const auto& c : cases) {
    HackOptions options;
    // An empty string is success; the arguments are printed so a failing case can be told apart.
    EXPECT_EQ(ParseHackOptions(c.arguments, options), "") << testing::PrintToString(c.arguments);
    EXPECT_EQ(options.target, c.target) << testing::PrintToString(c.arguments);
    EXPECT_EQ(options.windowId, c.windowId) << testing::PrintToString(c.arguments);
    EXPECT_EQ(options.scale, c.scale) << testing::PrintToString(c.arguments);
    EXPECT_EQ(options.help, c.help);
    EXPECT_EQ(options.version, c.version);
  }
}

// The window id cases refuse zero, a sign, a bare 0x, trailing letters, 0x20000000 and a leading
// blank; the scale cases refuse zero, a fraction and 65.
TEST(DesktopHackOptions, EveryBadArgumentIsOneMessage) {
  const std::vector<std::vector<std::string>> cases = {
      {"--bogus"},
      {"root"},
      {"---root"},
      {"--window-id"},
      {"--window-id", "0"},
      {"--window-id", "-5"},
      {"--window-id", "0x"},
      {"--window-id", "12abc"},
      {"--window-id", "0x20000000"},
      {"--window-id", " 12"},
      {"--scale"},
      {"--scale", "0"},
      {"--scale", "1.5"},
      {"--scale", "65"},
      {"--visual"},
      {"-"},
      {"--" + std::string(10000, 'x')},
  };
  for (const auto& arguments : cases) {
    HackOptions options;
    const std::string error = ParseHackOptions(arguments, options);
    // The 10000-character option must still give a short message, so the error may not repeat an
    // argument at full length.
    EXPECT_FALSE(error.empty()) << testing::PrintToString(arguments);
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_LT(error.size(), 200u);
  }
}

TEST(DesktopHackOptions, UsageListsEveryOption) {
  const std::string usage = HackUsage();
  // "--window " ends with a blank so that "--window-id" in the text cannot satisfy it.
  for (const char* option : {"--root", "--window ", "--window-id ID", "--scale N", "--visual V",
                             "--install", "--mono", "--help", "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

// The stage is 640 across and 480 high. With forced 0 the scale is the smaller of width/640 and
// height/480 in whole numbers: 1920x1080 gives min(3, 2) = 2, and 3840x2160 gives min(6, 4) = 4. A
// forced scale is capped the same way: 1300x1000 forced 5 gives 2. In every scaled case the
// expected screen size is the window less (scale-1) stages: 1920-640 = 1280 and 1080-480 = 600.
// Below 640x480 with forced 0 the stage is reduced and stays 640x480, but forced 1 keeps the plain
// rule.
TEST(DesktopStageLayout, TheWindowsSizeDecidesTheScale) {
  const struct {
    int width, height, forced;
    int scale;
    bool reduced;
    int screenWidth, screenHeight;
  } cases[] = {
      {640, 480, 0, 1, false, 640, 480},
      {1279, 1000, 0, 1, false, 1279, 1000},  // not twice the stage across
      {1280, 960, 0, 2, false, 640, 480},
      {1920, 1080, 0, 2, false, 1280, 600},
      {3840, 2160, 0, 4, false, 1920, 720},
      {3840, 2160, 3, 3, false, 2560, 1200},
      {3840, 2160, 1, 1, false, 3840, 2160},
      {1300, 1000, 5, 2, false, 660, 520},  // forced, at most what fits
      {725, 407, 0, 1, true, 640, 480},     // the settings dialog's preview
      {320, 240, 0, 1, true, 640, 480},
      {725, 407, 1, 1, false, 725, 407},  // the plain rule in any window
  };
  for (const auto& c : cases) {
    const StageLayout layout = HackLayout(c.width, c.height, c.forced);
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height) + " forced " +
                             std::to_string(c.forced);
    EXPECT_EQ(layout.scale, c.scale) << what;
    EXPECT_EQ(layout.reduced, c.reduced) << what;
    EXPECT_EQ(layout.screenWidth, c.screenWidth) << what;
    EXPECT_EQ(layout.screenHeight, c.screenHeight) << what;
  }
}

// The whole stage is fitted to the window and centred. For 725x407 the height limits: 407*640/480
// is about 543, and x = (725-543)/2 = 91. For 200x300 the width limits: 200*480/640 = 150, and y =
// (300-150)/2 = 75. A 1x1 window still gets a 1x1 picture, not a zero height.
TEST(DesktopStageLayout, ASmallWindowShowsTheWholeStageReducedAndCentred) {
  const struct {
    int width, height;
    int x, y, w, h;
  } cases[] = {
      {725, 407, 91, 0, 543, 407},
      {320, 240, 0, 0, 320, 240},
      {200, 300, 0, 75, 200, 150},
      {1, 1, 0, 0, 1, 1},
  };
  for (const auto& c : cases) {
    const StageLayout layout = HackLayout(c.width, c.height, 0);
    EXPECT_EQ(layout.reducedX, c.x) << c.width << "x" << c.height;
    EXPECT_EQ(layout.reducedY, c.y) << c.width << "x" << c.height;
    EXPECT_EQ(layout.reducedWidth, c.w) << c.width << "x" << c.height;
    EXPECT_EQ(layout.reducedHeight, c.h) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace noctiva
