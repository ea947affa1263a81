// The scene scripts on whole frames, pixel by pixel: sprite pairs copied through
// rectangles larger than their pictures, copies of no height, the black frames
// at the end of the loop and the screen blanking where the placement changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "display/bgform.h"
#include "hosts/headless/headless_platform.h"

namespace noctiva {
namespace {

using Pixels = std::vector<std::uint32_t>;

Pixels Snapshot(HDC dc) {
  const PixelView view = DCPixels(dc);
  Pixels pixels;
  for (int y = 0; y < view.height; ++y) {
    for (int x = 0; x < view.width; ++x) pixels.push_back(view.At(x, y));
  }
  return pixels;
}

// Keeps the stage as it stands before every copy of a tick and once more when
// the frame is complete, with the copies themselves.
class StageRecorder : public ShowObserver {
 public:
  struct Copy {
    const CatalogueEntry* picture;
    int x, y, w, h;
    std::uint32_t rop;
  };

  void OnTick(int, int) override {
    stages.clear();
    copies.clear();
  }
  void OnBlt(const CatalogueEntry* picture, int x, int y, int w, int h,
             std::uint32_t rop) override {
    stages.push_back(Snapshot(form->hdcStage));
    copies.push_back({picture, x, y, w, h, rop});
  }
  void OnPresent(int, int) override { stages.push_back(Snapshot(form->hdcStage)); }

  // The index of the first copy of `name` with `index`, or -1.
  int Find(const char* name, int index) const {
    for (std::size_t i = 0; i < copies.size(); ++i) {
      if (copies[i].picture != nullptr && std::strcmp(copies[i].picture->name, name) == 0 &&
          copies[i].picture->index == index) {
        return static_cast<int>(i);
      }
    }
    return -1;
  }

  const Bgform* form = nullptr;
  std::vector<Pixels> stages;  // stages[i] before copy i; the last one complete
  std::vector<Copy> copies;
};

struct ShowRun {
  HeadlessPlatform platform{1024, 768};
  StageRecorder recorder;
  Bgform form{platform, &recorder};

  ShowRun() {
    recorder.form = &form;
    form.Load();
  }
  void Frame(int scene, int tick) {
    form.scene = scene;
    form.tick = tick;
    form.Timer1Timer();
  }
};

// The stage `before` with the pair of colour picture `colour` and its mask
// copied at (x, y) at their own size, cut to w x h where that is smaller.
Pixels PairAtOwnSize(ShowRun& run, const Pixels& before, Sheet sheet, const char* name, int colour,
                     int x, int y, int w, int h) {
  const Picture& mask = run.form.sheets.Lookup(sheet, name, colour + 1);
  const Picture& picture = run.form.sheets.Lookup(sheet, name, colour);
  const HDC dc = CreateCompatibleDC(run.form.hdcScreen);
  const HBITMAP bitmap = CreateCompatibleBitmap(run.form.hdcScreen, kStageWidth, kStageHeight);
  SelectObject(dc, bitmap);
  const PixelView view = WidenBitmap(bitmap);
  for (int row = 0; row < kStageHeight; ++row) {
    std::copy_n(&before[static_cast<std::size_t>(row) * kStageWidth], kStageWidth, view.Row(row));
  }
  const int ownW = std::min(w, picture.width), ownH = std::min(h, picture.height);
  BitBlt(dc, x, y, ownW, ownH, mask.dc, 0, 0, RopMask);
  BitBlt(dc, x, y, ownW, ownH, picture.dc, 0, 0, RopOverlay);
  Pixels result = Snapshot(dc);
  DeleteDC(dc);
  DeleteObject(bitmap);
  return result;
}

TEST(ScenePixels, APairThroughALargerRectangleDrawsOnlyItsPicturesOwnPixels) {
  struct Case {
    int scene, tick;
    Sheet sheet;
    const char* name;
    int colour;
  };
  const Case cases[] = {
      {34, 1, Sheet::dorotabo, "right", 6},  // 53 x 57 head through 71 x 60
      {33, 1, Sheet::dorotabo, "up", 0},     // 21 x 33 forearm through 80 x 10
      {33, 4, Sheet::dorotabo, "up", 2},     // 42 x 32 hand through 80 x 70
      {42, 7, Sheet::kyokotsu, "body", 10},  // 43 x 385 through 122 x 390
      {43, 5, Sheet::kyokotsu, "body", 0},   // 142 x 395 through 163 x 404
  };
  ShowRun run;
  for (const Case& c : cases) {
    run.Frame(c.scene, c.tick);
    const StageRecorder& r = run.recorder;
    const int mask = r.Find(c.name, c.colour + 1);
    ASSERT_GE(mask, 0) << c.scene << " " << c.tick;
    ASSERT_EQ(r.copies[mask + 1].picture->index, c.colour);
    const StageRecorder::Copy& at = r.copies[mask];
    const Pixels& before = r.stages[mask];
    const Pixels& after = r.stages[mask + 2];
    const Picture& picture = run.form.sheets.Lookup(c.sheet, c.name, c.colour);
    EXPECT_TRUE(at.w > picture.width || at.h > picture.height) << c.scene << " " << c.tick;
    EXPECT_EQ(after, PairAtOwnSize(run, before, c.sheet, c.name, c.colour, at.x, at.y, at.w, at.h))
        << c.scene << " " << c.tick;
  }
}

TEST(ScenePixels, ACopyOfNoHeightChangesNothing) {
  struct Case {
    int scene, tick;
    const char* name;
    int index;
    int copiesOfIt;
  };
  const Case cases[] = {
      {35, 2, "up", 3, 2},  // the sinking hand: height 0
      {35, 3, "up", 3, 2},  // height -10
      {41, 7, "up", 6, 1},  // the head over the lower edge: height 0
  };
  ShowRun run;
  for (const Case& c : cases) {
    run.Frame(c.scene, c.tick);
    const StageRecorder& r = run.recorder;
    const int first = r.Find(c.name, c.index);
    ASSERT_GE(first, 0);
    EXPECT_LE(r.copies[first].h, 0);
    EXPECT_EQ(r.stages[first + c.copiesOfIt], r.stages[first]) << c.scene << " " << c.tick;
  }
}

TEST(ScenePixels, TheLoopEndsOnBlackFrames) {
  ShowRun run;
  for (const auto [scene, tick] : {std::array{47, 1}, {50, 50}, {50, 51}, {50, 52}, {50, 53}}) {
    run.Frame(scene, tick);
    const Pixels& frame = run.recorder.stages.back();
    EXPECT_EQ(std::count(frame.begin(), frame.end(), 0u), std::ssize(frame))
        << scene << " " << tick << " is not black";
  }
}

// A column band of the screen, over the stage's rows (144 to 623 on 1024 x 768).
bool BandIsBlack(HeadlessPlatform& platform, int left, int right) {
  const PixelView screen = platform.Screen();
  for (int y = 144; y < 144 + kStageHeight; ++y) {
    for (int x = left; x < right; ++x) {
      if (screen.Row(y)[x] != 0) return false;
    }
  }
  return true;
}

TEST(ScenePixels, WhereThePlacementChangesTheOldStageLeavesTheScreen) {
  // On 1024 x 768 the stage covers columns 0-639 at the left, 192-831 centred
  // and 384-1023 at the right; each band is covered before and not after.
  struct Case {
    int scene;
    int left, right;
  };
  const Case cases[] = {{38, 832, 1024}, {42, 640, 832}, {47, 0, 192}};
  ShowRun run;
  for (const Case& c : cases) {
    for (int n = 0; !(run.form.scene == c.scene && run.form.tick == 1); ++n) {
      ASSERT_LT(n, 362) << "scene " << c.scene << " never comes";
      run.form.Timer1Timer();
    }
    EXPECT_FALSE(BandIsBlack(run.platform, c.left, c.right)) << "before scene " << c.scene;
    run.form.Timer1Timer();
    EXPECT_TRUE(BandIsBlack(run.platform, c.left, c.right)) << "scene " << c.scene << " tick 1";
  }
}

}  // namespace
}  // namespace noctiva
