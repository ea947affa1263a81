// The background window: its load handling, ClearSurface on both surfaces, the
// present position, the pointer routines and the exit handlers.
#include "display/bgform.h"

#include <gtest/gtest.h>

#include "hosts/headless/headless_platform.h"
#include "startup/cursor.h"

namespace noctiva {
namespace {

// Counts the pixels whose At value differs from value; with 0 it counts what a clear left
// unblanked or what a copy painted.
int CountNot(const PixelView& view, std::uint32_t value) {
  int count = 0;
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) count += view.At(x, y) != value;
  }
  return count;
}

// Fills a surface of either form with a grey.
void Fill(const PixelView& view, std::uint32_t grey) {
  for (int y = 0; y < view.height; ++y) {
    // A non-null grey pointer marks a one-byte surface, which takes only the low byte, so 0xFFFFFF
    // fills it with 0xFF.
    if (view.grey != nullptr) {
      std::fill_n(view.GreyRow(y), view.width, static_cast<std::uint8_t>(grey));
    } else {
      std::fill_n(view.Row(y), view.width, grey);
    }
  }
}

TEST(Cursor, EachRoutineCallsAtLeastOnceAndStopsInTheWantedState) {
  struct Case {
    bool hide;
    int from, calls, to;
  };
  // HideMouse stops only once the count is negative, so from 3 it calls four times, through 2, 1,
  // 0 and -1. ShowMouse from 5 is already shown but still calls once, reaching 6.
  for (const Case& c : {Case{true, 0, 1, -1}, Case{true, -1, 1, -2}, Case{true, 3, 4, -1},
                        Case{false, -3, 3, 0}, Case{false, 0, 1, 1}, Case{false, 5, 1, 6}}) {
    struct Counting : HeadlessPlatform {
      using HeadlessPlatform::HeadlessPlatform;
      int calls = 0;
      // Only counts the calls; the counter itself stays HeadlessPlatform's.
      int ShowCursor(bool show) override {
        ++calls;
        return HeadlessPlatform::ShowCursor(show);
      }
    } platform(1, 1);
    platform.cursorCount = c.from;
    c.hide ? HideMouse(platform) : ShowMouse(platform);
    EXPECT_EQ(platform.calls, c.calls) << c.hide << " from " << c.from;
    EXPECT_EQ(platform.cursorCount, c.to) << c.hide << " from " << c.from;
  }
}

TEST(Bgform, LoadPreparesTheShowInItsOrder) {
  HeadlessPlatform platform(1024, 768);
  Bgform form(platform);
  form.Load();
  // A negative counter after Load means the pointer was hidden.
  EXPECT_LT(platform.cursorCount, 0);
  EXPECT_EQ(form.screenWidthPx, 1024);
  EXPECT_EQ(form.screenHeightPx, 768);
  EXPECT_EQ(DCPixels(form.hdcScreen).pixels, platform.Screen().pixels);
  const PixelView stage = DCPixels(form.hdcStage);
  EXPECT_EQ(stage.width, 640);
  EXPECT_EQ(stage.height, 480);
  EXPECT_NE(stage.grey, nullptr) << "the stage is not kept in one byte per pixel";
  EXPECT_TRUE(form.sheets.IsLoaded(Sheet::dorotabo));
  EXPECT_TRUE(form.sheets.IsLoaded(Sheet::kyokotsu));
  EXPECT_FALSE(form.sheets.IsLoaded(Sheet::logo));
  EXPECT_EQ(form.tick, 1);
  EXPECT_EQ(form.scene, 29);
  EXPECT_EQ(platform.timerIntervalMs, 150);
  EXPECT_FALSE(platform.ended);
}

TEST(Bgform, LoadBesideARunningInstanceEndsBeforeTouchingAnything) {
  HeadlessPlatform platform(640, 480);
  platform.anotherInstance = true;
  Bgform form(platform);
  form.Load();
  // Load ends at once beside another instance: the counter stays 0, no screen context is taken and
  // no timer is set.
  EXPECT_TRUE(platform.ended);
  EXPECT_EQ(platform.cursorCount, 0);
  EXPECT_EQ(form.hdcScreen, 0u);
  EXPECT_EQ(platform.timerIntervalMs, 0);
}

TEST(Bgform, ClearSurfaceBlanksTheStageOrTheWholeScreenAndReleasesItsBrush) {
  HeadlessPlatform platform(800, 600);
  Bgform form(platform);
  form.Load();
  const PixelView stage = DCPixels(form.hdcStage);
  const int objects = LiveObjectCount();
  // Surfaces 0 and 1 blank only the 640 by 480 stage, and 4 blanks only the screen; both are
  // filled white first, so the non-black counts show which one was cleared.
  for (const std::int16_t surface : {0, 1, 4}) {
    Fill(platform.Screen(), 0xFFFFFF);
    Fill(stage, 0xFFFFFF);
    form.ClearSurface(surface);
    const bool screen = surface == 4;
    EXPECT_EQ(CountNot(stage, 0), screen ? 640 * 480 : 0) << surface;
    EXPECT_EQ(CountNot(platform.Screen(), 0), screen ? 0 : 800 * 600) << surface;
  }
  // An unchanged object count shows that the brush made for the clear was released.
  EXPECT_EQ(LiveObjectCount(), objects);
}

TEST(Bgform, PresentPutsTheStageAtItsPlacementRoundingHalvesToEven) {
  struct Case {
    int width, height;
    int x0, x1, x2, y;
  };
  // The stage is centred vertically and placed left, centred or right by placement, with halves
  // going to the even side. For 643 wide, (643-640)/2 = 1.5 rounds to 2, and for 645 wide, 2.5
  // also gives 2. A screen smaller than the stage gives negative offsets, such as -40 for
  // placement 2 at 600 wide.
  for (const Case& c :
       {Case{640, 480, 0, 0, 0, 0}, Case{800, 600, 0, 80, 160, 60},
        Case{1024, 768, 0, 192, 384, 144}, Case{641, 481, 0, 0, 1, 0}, Case{643, 483, 0, 2, 3, 2},
        Case{645, 485, 0, 2, 5, 2}, Case{1920, 1080, 0, 640, 1280, 300},
        Case{600, 400, 0, -20, -40, -40}, Case{639, 479, 0, 0, -1, 0}}) {
    for (const std::int16_t placement : {0, 1, 2}) {
      const auto [x, y] = Bgform::PresentPosition(placement, c.width, c.height);
      EXPECT_EQ(x, placement == 0   ? c.x0
                   : placement == 1 ? c.x1
                                    : c.x2)
          << c.width << "x" << c.height << " placement " << placement;
      EXPECT_EQ(y, c.y) << c.width << "x" << c.height;
    }
  }
}

TEST(Bgform, PresentCopiesTheWholeStageAndNothingElse) {
  HeadlessPlatform platform(700, 500);
  Bgform form(platform);
  form.Load();
  Fill(DCPixels(form.hdcStage), 0x424242);
  // Placement 2 on 700 by 500 puts the stage at x 700-640 = 60 and y 10, so its corners are 60,10
  // and 699,489.
  form.Present(2);
  const PixelView screen = platform.Screen();
  EXPECT_EQ(CountNot(screen, 0), 640 * 480);
  EXPECT_EQ(screen.Row(10)[60], 0x424242u);
  EXPECT_EQ(screen.Row(10)[59], 0u);
  EXPECT_EQ(screen.Row(9)[60], 0u);
  EXPECT_EQ(screen.Row(489)[699], 0x424242u);
}

TEST(Bgform, KeysButtonsAndClicksEndTheShowWithThePointerShown) {
  for (void (Bgform::*handler)() : {&Bgform::Click, &Bgform::KeyDown, &Bgform::MouseDown}) {
    HeadlessPlatform platform(640, 480);
    // The counter starts below zero and Load lowers it further, so the handler's show loop must
    // run several times to reach 0.
    platform.cursorCount = -5;
    Bgform form(platform);
    form.Load();
    (form.*handler)();
    EXPECT_TRUE(platform.ended);
    EXPECT_EQ(platform.cursorCount, 0);
    EXPECT_TRUE(DCPixels(form.hdcStage).Empty()) << "the stage's context was not released";
  }
}

TEST(Bgform, TheThirdChangeOfPointerPositionEndsTheShow) {
  struct Case {
    const char* what;
    std::vector<std::array<double, 2>> moves;
    bool ends;
  };
  // A first report at 0,0 is no change. A fraction never equals the rounded position it is stored
  // as, so three identical 2.5 reports count as three changes.
  const Case cases[] = {
      {"three new positions", {{5, 5}, {6, 5}, {6, 7}}, true},
      {"two new positions", {{5, 5}, {6, 5}}, false},
      {"repeats of one position", {{5, 5}, {5, 5}, {5, 5}, {5, 5}}, false},
      {"first report at the corner does not count", {{0, 0}, {1, 0}, {2, 0}}, false},
      {"back and forth counts every change", {{1, 1}, {2, 2}, {1, 1}}, true},
      {"a fraction differs from its rounded store", {{2.5, 1}, {2.5, 1}, {2.5, 1}}, true},
  };
  for (const Case& c : cases) {
    HeadlessPlatform platform(640, 480);
    Bgform form(platform);
    form.Load();
    for (const auto& [x, y] : c.moves) form.MouseMove(x, y);
    EXPECT_EQ(platform.ended, c.ends) << c.what;
  }
}

}  // namespace
}  // namespace noctiva
