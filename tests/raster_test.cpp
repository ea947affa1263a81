// The raster layer: each operation's effect on known pixels, the copy contract
// (clipping to the destination and to the source's own pixels, empty blocks,
// far-off positions), Rectangle's edges, calls on dead handles, and the grey
// form of bitmaps giving the same pixels as the 32-bit one.
#include "platform/raster.h"

#include <gtest/gtest.h>

#include <vector>

namespace noctiva {
namespace {

// A memory context with its own bitmap, filled with one value: in one byte per
// pixel while every pixel is a grey, unless made 32-bit from the start.
struct Surface {
  HDC dc = 0;
  HBITMAP bitmap = 0;

  Surface(int width, int height, std::uint32_t fill, bool wide = false) {
    dc = CreateCompatibleDC(0);
    bitmap = CreateCompatibleBitmap(dc, width, height);
    SelectObject(dc, bitmap);
    if (wide) WidenBitmap(bitmap);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) Set(x, y, fill);
    }
  }
  ~Surface() {
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  PixelView pixels() const { return BitmapPixels(bitmap); }
  bool Grey() const { return pixels().grey != nullptr; }
  std::uint32_t At(int x, int y) const { return pixels().At(x, y); }
  void Set(int x, int y, std::uint32_t value) {
    PixelView view = IsGrey(value) ? pixels() : WidenBitmap(bitmap);
    if (view.grey != nullptr) {
      view.GreyRow(y)[x] = static_cast<std::uint8_t>(value);
    } else {
      view.Row(y)[x] = value;
    }
  }
  // Counts the pixels that differ from `value`.
  int CountNot(std::uint32_t value) const {
    const PixelView view = pixels();
    int count = 0;
    for (int y = 0; y < view.height; ++y) {
      for (int x = 0; x < view.width; ++x) count += view.At(x, y) != value;
    }
    return count;
  }
};

TEST(Raster, OperationsCombineSourceAndDestinationBitByBit) {
  struct Case {
    std::uint32_t rop;
    std::uint32_t expected;
  };
  const std::uint32_t dest = 0x00F0F00F, source = 0x00FF00FF;
  for (const Case& c :
       {Case{RopCopy, 0x00FF00FF}, Case{RopMask, 0x00F0000F}, Case{RopOverlay, 0x000FF0F0},
        Case{0xCC0000, 0x00FF00FF}, Case{0x8800C6, 0x00F0000F}, Case{0x660046, 0x000FF0F0},
        Case{0x5A0049, dest} /* unsupported: no effect */}) {
    Surface to(4, 4, dest), from(4, 4, source);
    BitBlt(to.dc, 0, 0, 4, 4, from.dc, 0, 0, c.rop);
    EXPECT_EQ(to.At(0, 0), c.expected) << std::hex << c.rop;
    EXPECT_EQ(to.At(3, 3), c.expected) << std::hex << c.rop;
  }
}

TEST(Raster, CopyDrawsOnlyTheSourcesOwnPixelsInsideTheDestination) {
  struct Case {
    int x, y, w, h;
    int changed;  // pixels of the 20 x 10 destination that take the 6 x 4 source
    const char* what;
  };
  for (const Case& c : {
           Case{2, 3, 6, 4, 24, "exact size"},
           Case{2, 3, 100, 100, 24, "block larger than the picture"},
           Case{2, 3, 6, 2, 12, "block less high: the top rows"},
           Case{2, 3, 3, 4, 12, "block less wide: the left columns"},
           Case{2, 3, 6, 0, 0, "height 0"},
           Case{2, 3, 0, 4, 0, "width 0"},
           Case{2, 3, -6, 4, 0, "negative width"},
           Case{2, 3, 6, -4, 0, "negative height"},
           Case{-4, -2, 6, 4, 4, "off the top-left corner"},
           Case{17, 8, 6, 4, 6, "off the bottom-right corner"},
           Case{-3, 5, 6, 4, 12, "off the left edge"},
           Case{16, 0, 6, 4, 16, "off the right edge"},
           Case{5, -3, 6, 4, 6, "off the top edge"},
           Case{5, 8, 6, 4, 12, "off the bottom edge"},
           Case{-2000000000, 3, 2000000000, 4, 0, "far off to the left"},
           Case{2000000000, 3, 2000000000, 4, 0, "far off to the right"},
           Case{3, -2147483647, 6, 2147483647, 0, "far above"},
       }) {
    Surface to(20, 10, 0x111111), from(6, 4, 0xABCDEF);
    BitBlt(to.dc, c.x, c.y, c.w, c.h, from.dc, 0, 0, RopCopy);
    EXPECT_EQ(to.CountNot(0x111111), c.changed) << c.what;
  }
}

TEST(Raster, CopyKeepsTheSourcesLayout) {
  Surface to(8, 8, 0), from(3, 2, 0);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) from.Set(x, y, 0x10 * y + x + 1);
  }
  BitBlt(to.dc, -1, 6, 3, 2, from.dc, 0, 0, RopCopy);
  EXPECT_EQ(to.At(0, 6), 0x02u);  // the source's column 1 lands on column 0
  EXPECT_EQ(to.At(1, 7), 0x13u);
  EXPECT_EQ(to.CountNot(0), 4);
}

TEST(Raster, SpritePairShowsTheFigureAndKeepsTheRest) {
  // Mask: black figure in the middle column, white around; colour: black around.
  Surface stage(3, 1, 0x808080), mask(3, 1, 0xFFFFFF), colour(3, 1, 0);
  mask.Set(1, 0, 0);
  colour.Set(1, 0, 0xEFEFEF);
  BitBlt(stage.dc, 0, 0, 10, 10, mask.dc, 0, 0, RopMask);
  BitBlt(stage.dc, 0, 0, 10, 10, colour.dc, 0, 0, RopOverlay);
  EXPECT_EQ(stage.At(0, 0), 0x808080u);
  EXPECT_EQ(stage.At(1, 0), 0xEFEFEFu);
  EXPECT_EQ(stage.At(2, 0), 0x808080u);
}

TEST(Raster, CopyWithinOneSurfaceReadsThePixelsFromBeforeIt) {
  for (const bool wide : {false, true}) {
    Surface surface(4, 1, 0, wide);
    for (int x = 0; x < 4; ++x) surface.Set(x, 0, (x + 1) * 0x010101u);
    BitBlt(surface.dc, 1, 0, 3, 1, surface.dc, 0, 0, RopCopy);
    std::vector<std::uint32_t> row;
    for (int x = 0; x < 4; ++x) row.push_back(surface.At(x, 0) & 0xFF);
    EXPECT_EQ(row, (std::vector<std::uint32_t>{1, 1, 2, 3})) << (wide ? "32-bit" : "grey");
  }
}

// Every pairing of the two forms, for each operation: grey bytes give exactly
// the pixels 32-bit ones do, a grey bitmap stays grey while only greys reach
// it, and one that is given a colour takes the 32-bit form with its pixels kept.
TEST(Raster, GreyAndWideBitmapsGiveTheSamePixels) {
  constexpr std::uint32_t kDest[] = {0x000000, 0xFFFFFF, 0x8C8C8C, 0x313131};
  constexpr std::uint32_t kSource[] = {0xFFFFFF, 0x000000, 0xEFEFEF, 0x737373};
  struct Case {
    bool wideDest, wideSource;
    bool greyAfter;
  };
  for (const std::uint32_t rop : {RopCopy, RopMask, RopOverlay}) {
    for (const Case& c : {Case{false, false, true}, Case{false, true, false},
                          Case{true, false, false}, Case{true, true, false}}) {
      Surface to(4, 2, 0, c.wideDest), from(4, 2, 0, c.wideSource);
      for (int x = 0; x < 4; ++x) {
        to.Set(x, 0, kDest[x]);
        from.Set(x, 0, kSource[x]);
      }
      ASSERT_TRUE(BitBlt(to.dc, 0, 0, 4, 2, from.dc, 0, 0, rop));
      for (int x = 0; x < 4; ++x) {
        const std::uint32_t expected = rop == RopCopy   ? kSource[x]
                                       : rop == RopMask ? kDest[x] & kSource[x]
                                                        : kDest[x] ^ kSource[x];
        EXPECT_EQ(to.At(x, 0), expected) << std::hex << rop << " " << c.wideDest << c.wideSource;
        EXPECT_EQ(to.At(x, 1), 0u);
      }
      EXPECT_EQ(to.Grey(), c.greyAfter) << std::hex << rop << " " << c.wideDest << c.wideSource;
    }
  }
  // A colour into a grey bitmap: it widens and keeps what it held.
  Surface to(3, 1, 0x424242), from(1, 1, 0x0000FF);
  ASSERT_TRUE(to.Grey());
  BitBlt(to.dc, 1, 0, 1, 1, from.dc, 0, 0, RopOverlay);
  EXPECT_FALSE(to.Grey());
  EXPECT_EQ(to.At(0, 0), 0x424242u);
  EXPECT_EQ(to.At(1, 0), 0x4242BDu);
  EXPECT_EQ(to.At(2, 0), 0x424242u);
}

TEST(Raster, RectangleFillsWithTheBrushOutlinesBlackAndExcludesRightAndBottom) {
  Surface surface(8, 6, 0x123456);
  const HBRUSH brush = CreateSolidBrush(0x0000FF);  // red, as 0x00BBGGRR
  const HGDIOBJ previous = SelectObject(surface.dc, brush);
  ASSERT_TRUE(Rectangle(surface.dc, 1, 1, 6, 5));
  EXPECT_EQ(surface.At(1, 1), 0u);         // outline
  EXPECT_EQ(surface.At(5, 4), 0u);         // last outline pixel, inside the exclusive edge
  EXPECT_EQ(surface.At(2, 2), 0xFF0000u);  // fill, converted to 0x00RRGGBB
  EXPECT_EQ(surface.At(6, 2), 0x123456u);  // right edge is exclusive
  EXPECT_EQ(surface.At(2, 5), 0x123456u);  // bottom edge is exclusive
  EXPECT_EQ(surface.At(0, 0), 0x123456u);
  EXPECT_EQ(surface.CountNot(0x123456), 5 * 4);
  EXPECT_EQ(SelectObject(surface.dc, previous), brush);
  EXPECT_TRUE(DeleteObject(brush));
}

TEST(Raster, AGreyBrushKeepsABitmapGreyAndAColouredOneWidensIt) {
  Surface surface(6, 4, 0x101010);
  const HBRUSH grey = CreateSolidBrush(0x808080);
  const HBRUSH blue = CreateSolidBrush(0xFF0000);  // as 0x00BBGGRR
  const HGDIOBJ previous = SelectObject(surface.dc, grey);
  ASSERT_TRUE(Rectangle(surface.dc, 0, 0, 3, 3));
  EXPECT_TRUE(surface.Grey());
  EXPECT_EQ(surface.At(1, 1), 0x808080u);
  EXPECT_EQ(surface.At(0, 0), 0u);
  SelectObject(surface.dc, blue);
  ASSERT_TRUE(Rectangle(surface.dc, 3, 0, 6, 3));
  EXPECT_FALSE(surface.Grey());
  EXPECT_EQ(surface.At(4, 1), 0x0000FFu);
  EXPECT_EQ(surface.At(1, 1), 0x808080u);
  EXPECT_EQ(surface.At(1, 3), 0x101010u);
  SelectObject(surface.dc, previous);
  DeleteObject(grey);
  DeleteObject(blue);
}

TEST(Raster, BlackRectangleOverAWholeSurfaceClearsItAndClipsBeyond) {
  Surface surface(5, 5, 0xFFFFFF);
  const HBRUSH black = CreateSolidBrush(0);
  const HGDIOBJ previous = SelectObject(surface.dc, black);
  Rectangle(surface.dc, -3, -3, 100, 100);
  EXPECT_EQ(surface.CountNot(0), 0);
  Rectangle(surface.dc, 0, 0, 5, 5);
  EXPECT_EQ(surface.CountNot(0), 0);
  SelectObject(surface.dc, previous);
  DeleteObject(black);
}

TEST(Raster, CallsOnReleasedOrUnknownHandlesChangeNothing) {
  const int before = LiveObjectCount();
  {
    Surface to(4, 4, 0x333333), from(4, 4, 0xFFFFFF);
    const HDC dead = CreateCompatibleDC(0);
    const HBRUSH deadBrush = CreateSolidBrush(0xFF);
    ASSERT_TRUE(DeleteDC(dead));
    ASSERT_TRUE(DeleteObject(deadBrush));
    for (const HDC bad : {dead, HDC{0}, HDC{0xDEADBEEF}, HDC{deadBrush}, HDC{from.bitmap}}) {
      EXPECT_FALSE(BitBlt(to.dc, 0, 0, 4, 4, bad, 0, 0, RopCopy));
      EXPECT_FALSE(BitBlt(bad, 0, 0, 4, 4, from.dc, 0, 0, RopCopy));
      EXPECT_FALSE(Rectangle(bad, 0, 0, 4, 4));
      EXPECT_FALSE(DeleteDC(bad));
      EXPECT_EQ(SelectObject(bad, from.bitmap), 0u);
      EXPECT_TRUE(DCPixels(bad).Empty());
    }
    EXPECT_EQ(SelectObject(to.dc, deadBrush), 0u);
    EXPECT_FALSE(DeleteObject(deadBrush));
    // A handle made after a release does not bring the released one back.
    const HDC fresh = CreateCompatibleDC(0);
    EXPECT_FALSE(DeleteDC(dead));
    EXPECT_TRUE(DeleteDC(fresh));
    EXPECT_EQ(to.CountNot(0x333333), 0);
    EXPECT_EQ(from.CountNot(0xFFFFFF), 0);
  }
  EXPECT_EQ(LiveObjectCount(), before);
}

TEST(Raster, ABitmapStillSelectedIsNotReleased) {
  Surface surface(2, 2, 0x070707);
  EXPECT_FALSE(DeleteObject(surface.bitmap));
  EXPECT_EQ(surface.At(1, 1), 0x070707u);
}

TEST(Raster, DisplayContextDrawsOnTheBoundPixelsAndReportsChanges) {
  std::vector<std::uint32_t> screen(10 * 6, 0x555555);
  std::vector<std::array<int, 4>> changes;
  BindDisplay({PixelView{screen.data(), 10, 6, 10}, [&](int x, int y, int w, int h) {
                 changes.push_back({x, y, w, h});
               }});
  const HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  Surface stage(4, 4, 0xABCDEF);
  BitBlt(display, 8, -1, 4, 4, stage.dc, 0, 0, RopCopy);
  EXPECT_EQ(screen[0 * 10 + 8], 0xABCDEFu);
  EXPECT_EQ(screen[2 * 10 + 9], 0xABCDEFu);
  EXPECT_EQ(screen[3 * 10 + 9], 0x555555u);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0], (std::array<int, 4>{8, 0, 2, 3}));
  // Grey pixels reach the 32-bit display widened, by every operation.
  Surface grey(2, 1, 0x9C9C9C);
  BitBlt(display, 0, 5, 2, 1, grey.dc, 0, 0, RopCopy);
  BitBlt(display, 1, 5, 1, 1, grey.dc, 0, 0, RopOverlay);
  EXPECT_EQ(screen[5 * 10 + 0], 0x9C9C9Cu);
  EXPECT_EQ(screen[5 * 10 + 1], 0u);
  EXPECT_EQ(screen[5 * 10 + 2], 0x555555u);
  EXPECT_EQ(CreateDC("PRINTER", nullptr, nullptr, nullptr), 0u);
  DeleteDC(display);
  BindDisplay({});
}

// A display with no pixels in this process: Rectangle and copies onto it reach
// the host as solid areas and clipped blocks of the source; nothing else does.
TEST(Raster, ADisplayWithoutPixelsForwardsFillsAndCopies) {
  struct Fill {
    int x, y, w, h;
    std::uint32_t colour;
    bool operator==(const Fill&) const = default;
  };
  struct Put {
    int x, y, w, h;
    const void* first;  // the block's first pixel, in the source's own form
    int pitch;
    bool operator==(const Put&) const = default;
  };
  std::vector<Fill> fills;
  std::vector<Put> puts;
  DisplaySink binding;
  binding.width = 100;
  binding.height = 60;
  binding.fill = [&](int x, int y, int w, int h, std::uint32_t colour) {
    fills.push_back({x, y, w, h, colour});
  };
  binding.put = [&](int x, int y, const PixelView& block) {
    const void* first = block.grey != nullptr ? static_cast<const void*>(block.grey) : block.pixels;
    puts.push_back({x, y, block.width, block.height, first, block.pitch});
  };
  BindDisplaySink(binding);
  const HDC display = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  Surface stage(40, 30, 0xABCDEF);
  const PixelView wide = stage.pixels();

  const HBRUSH black = CreateSolidBrush(0);
  const HGDIOBJ previous = SelectObject(display, black);
  EXPECT_TRUE(Rectangle(display, 0, 0, 100, 60));
  EXPECT_EQ(fills, (std::vector<Fill>{{0, 0, 100, 60, 0}}));
  fills.clear();
  // A coloured brush: the black outline, then the inside, both clipped.
  const HBRUSH red = CreateSolidBrush(0x0000FF);
  SelectObject(display, red);
  EXPECT_TRUE(Rectangle(display, -5, 10, 20, 70));
  EXPECT_EQ(fills, (std::vector<Fill>{{0, 10, 20, 50, 0}, {0, 11, 19, 49, 0xFF0000}}));
  SelectObject(display, previous);
  DeleteObject(black);
  DeleteObject(red);

  const struct {
    int x, y;
    std::uint32_t rop;
    std::vector<Put> expected;
  } copies[] = {
      {30, 20, RopCopy, {{30, 20, 40, 30, wide.Row(0), 40}}},
      // Clipped at the display's right and top edges: the block starts inside the source.
      {70, -10, RopCopy, {{70, 0, 30, 20, wide.Row(10), 40}}},
      {-15, 0, RopCopy, {{0, 0, 25, 30, wide.Row(0) + 15, 40}}},
      {200, 0, RopCopy, {}},
      // Only copies are forwarded: the sprite operations need the pixels under them.
      {0, 0, RopMask, {}},
      {0, 0, RopOverlay, {}},
  };
  for (const auto& c : copies) {
    puts.clear();
    const bool done = BitBlt(display, c.x, c.y, 40, 30, stage.dc, 0, 0, c.rop);
    EXPECT_EQ(done, c.rop == RopCopy) << c.x << "," << c.y;
    EXPECT_EQ(puts, c.expected) << c.x << "," << c.y;
  }
  // A grey source goes in its own form: the host widens it.
  Surface grey(20, 10, 0x525252);
  puts.clear();
  BitBlt(display, 90, 55, 20, 10, grey.dc, 0, 0, RopCopy);
  EXPECT_EQ(puts, (std::vector<Put>{{90, 55, 10, 5, grey.pixels().grey, 20}}));
  // Nothing reads pixels from such a display.
  puts.clear();
  EXPECT_FALSE(BitBlt(stage.dc, 0, 0, 10, 10, display, 0, 0, RopCopy));
  EXPECT_TRUE(DCPixels(display).Empty());
  EXPECT_TRUE(puts.empty());
  DeleteDC(display);
  BindDisplay({});
}

}  // namespace
}  // namespace noctiva
