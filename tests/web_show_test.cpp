// The web page's host, as the page's script sees it: the stage's RGBA bytes
// equal the headless screen's stage, the changed flag, the stage's place on
// pages of several sizes and again after a resize, and the ending-input rule
// counted afresh for each spell in full screen.
#include "hosts/web/web_show.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "display/bgform.h"
#include "hosts/headless/headless_platform.h"

namespace noctiva {
namespace {

// The headless stage after `ticks` ticks, as R, G, B, A bytes.
std::vector<std::uint8_t> HeadlessStage(int ticks) {
  HeadlessPlatform platform(1920, 1080);
  Bgform form(platform);
  form.Load();
  for (int i = 0; i < ticks; ++i) form.Timer1Timer();
  const PixelView stage = DCPixels(form.hdcStage);
  std::vector<std::uint8_t> bytes;
  for (int y = 0; y < stage.height; ++y) {
    for (int x = 0; x < stage.width; ++x) {
      const std::uint32_t pixel = stage.At(x, y);
      bytes.insert(bytes.end(),
                   {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                    static_cast<std::uint8_t>(pixel), 255});
    }
  }
  return bytes;
}

TEST(WebShow, StageBytesAreTheShowsStageAfterEachTick) {
  for (const int ticks : {1, 40, 120}) {
    std::vector<std::uint8_t> page;
    {
      WebShow show(1920, 1080);
      for (int i = 0; i < ticks; ++i) show.Tick();
      page.assign(show.StageBytes(), show.StageBytes() + kStageWidth * kStageHeight * 4);
    }
    EXPECT_TRUE(HeadlessStage(ticks) == page) << "after " << ticks << " ticks";
  }
}

TEST(WebShow, NothingShownBeforeTheFirstTickAndChangedOnceAfterEach) {
  WebShow show(800, 600);
  EXPECT_FALSE(show.Shown());
  EXPECT_FALSE(show.TakeChanged());
  show.Tick();
  EXPECT_TRUE(show.Shown());
  EXPECT_TRUE(show.TakeChanged());
  EXPECT_FALSE(show.TakeChanged());
  // The opening scene's field trembles: every tick brings new pixels.
  show.Tick();
  EXPECT_TRUE(show.TakeChanged());
}

TEST(WebShow, StageGoesWhereTheShowPlacesItAndMovesAtOnceOnAResize) {
  // Ticks 1 to 92 are placed at the right edge, 93 to 197 in the middle, from
  // 198 at the left edge.
  struct Case {
    int ticks, width, height, x, y;
  };
  for (const Case& c :
       {Case{1, 800, 600, 160, 60}, Case{93, 800, 600, 80, 60}, Case{198, 800, 600, 0, 60},
        Case{1, 640, 480, 0, 0}, Case{1, 1920, 1080, 1280, 300}, Case{1, 320, 240, -320, -120},
        Case{1, 800, 483, 160, 2}}) {
    WebShow show(1024, 768);
    for (int i = 0; i < c.ticks; ++i) show.Tick();
    show.Resize(c.width, c.height);
    EXPECT_EQ(show.StageX(), c.x) << c.ticks << " ticks, " << c.width << "x" << c.height;
    EXPECT_EQ(show.StageY(), c.y) << c.ticks << " ticks, " << c.width << "x" << c.height;
    // The next tick presents at the same place on the new size.
    show.Tick();
    EXPECT_EQ(show.StageX(), c.x);
    EXPECT_EQ(show.StageY(), c.y);
  }
}

TEST(WebShow, InputEndsAsTheSaverWouldAndIsCountedAfreshForEachWatch) {
  WebShow show(800, 600);
  EXPECT_TRUE(show.Key());
  show.StartWatch();
  EXPECT_TRUE(show.Button());
  show.StartWatch();
  // Repeated positions and the first report at (0, 0) do not count.
  EXPECT_FALSE(show.Move(0, 0));
  EXPECT_FALSE(show.Move(5, 5));
  EXPECT_FALSE(show.Move(5, 5));
  EXPECT_FALSE(show.Move(9, 9));
  EXPECT_TRUE(show.Move(12, 14));
  show.StartWatch();
  EXPECT_FALSE(show.Move(30, 40));
  EXPECT_FALSE(show.Move(31, 40));
  EXPECT_TRUE(show.Move(32, 40));
  // The show itself plays on.
  show.Tick();
  EXPECT_TRUE(show.Shown());
}

}  // namespace
}  // namespace noctiva
