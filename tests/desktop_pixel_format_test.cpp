// The stage's pixels written as a window's: the common true-colour layouts of
// X servers, each channel cut to its top bits or its bits repeated, the alpha
// of a 32-bit window set, the server's byte order, padded rows; and the
// layouts this program refuses.
#include <gtest/gtest.h>

#include <vector>

#include "hosts/x11/pixel_format.h"

namespace noctiva {
namespace {

PixelLayout Layout(std::uint32_t red, std::uint32_t green, std::uint32_t blue, int depth, int bpp,
                   bool lsbFirst = true) {
  return {red, green, blue, depth, bpp, 32, lsbFirst};
}

TEST(DesktopPixelFormat, WritesEachLayoutAsTheServerStoresIt) {
  // Stage pixels: white, black, a grey, and a colour whose low bits differ.
  const std::vector<std::uint32_t> stage = {0xFFFFFF, 0x000000, 0x808080, 0x1F7F87};
  const struct {
    const char* name;
    PixelLayout layout;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"24 bits",
       Layout(0xFF0000, 0xFF00, 0xFF, 24, 32),
       {0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0x80, 0x80, 0x80, 0, 0x87, 0x7F, 0x1F, 0}},
      // A daemon's 32-bit window: opaque.
      {"32 bits with alpha",
       Layout(0xFF0000, 0xFF00, 0xFF, 32, 32),
       {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0x80, 0x80, 0x80, 0xFF, 0x87, 0x7F, 0x1F, 0xFF}},
      // 5-6-5: 0x1F7F87 is red 3, green 31, blue 16.
      {"16 bits", Layout(0xF800, 0x7E0, 0x1F, 16, 16), {0xFF, 0xFF, 0, 0, 0x10, 0x84, 0xF0, 0x1B}},
      {"15 bits", Layout(0x7C00, 0x3E0, 0x1F, 15, 16), {0xFF, 0x7F, 0, 0, 0x10, 0x42, 0xF0, 0x0D}},
      // 10 bits a channel: the 8 bits, then their top 2 again (0x80 -> 0x202).
      {"30 bits",
       Layout(0x3FF00000, 0xFFC00, 0x3FF, 30, 32),
       {0xFF, 0xFF, 0xFF, 0x3F, 0, 0, 0, 0, 0x02, 0x0A, 0x28, 0x20, 0x1E, 0xF6, 0xC7, 0x07}},
      {"30 bits, blue first",
       Layout(0x3FF, 0xFFC00, 0x3FF00000, 30, 32),
       {0xFF, 0xFF, 0xFF, 0x3F, 0, 0, 0, 0, 0x02, 0x0A, 0x28, 0x20, 0x7C, 0xF4, 0xE7, 0x21}},
      {"16 bits, most significant byte first",
       Layout(0xF800, 0x7E0, 0x1F, 16, 16, false),
       {0xFF, 0xFF, 0, 0, 0x84, 0x10, 0x1B, 0xF0}},
      {"24 bits, most significant byte first",
       Layout(0xFF0000, 0xFF00, 0xFF, 24, 32, false),
       {0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0x80, 0x80, 0x80, 0, 0x1F, 0x7F, 0x87}},
      {"24 bits packed in 3 bytes",
       Layout(0xFF0000, 0xFF00, 0xFF, 24, 24),
       {0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80, 0x80, 0x80, 0x87, 0x7F, 0x1F}},
      // 3-3-2 in one byte, red lowest.
      {"8 bits", Layout(0x7, 0x38, 0xC0, 8, 8), {0xFF, 0, 0xA4, 0x98}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PixelFormat format;
    ASSERT_EQ(format.Set(c.layout), "");
    std::vector<std::uint8_t> out(c.bytes.size() + 1, 0xAA);
    format.WriteRow(stage.data(), static_cast<int>(stage.size()), out.data());
    EXPECT_EQ(std::vector<std::uint8_t>(out.begin(), out.end() - 1), c.bytes);
    EXPECT_EQ(out.back(), 0xAA) << "wrote past the row";
  }
}

TEST(DesktopPixelFormat, RowsArePaddedToTheServersUnitAndChannelsMeasured) {
  PixelFormat format;
  ASSERT_EQ(format.Set(Layout(0xF800, 0x7E0, 0x1F, 16, 16)), "");
  EXPECT_EQ(format.Stride(543), 1088u);
  EXPECT_EQ(format.Stride(640), 1280u);
  ASSERT_EQ(format.Set(Layout(0x7, 0x38, 0xC0, 8, 8)), "");
  EXPECT_EQ(format.Stride(5), 8u);
  ASSERT_EQ(format.Set(Layout(0x3FF00000, 0xFFC00, 0x3FF, 30, 32)), "");
  EXPECT_EQ(format.Stride(543), 2172u);
  EXPECT_EQ(format.widestChannel(), 10);
  ASSERT_EQ(format.Set(Layout(0xF800, 0x7E0, 0x1F, 16, 16)), "");
  EXPECT_EQ(format.widestChannel(), 6);
}

TEST(DesktopPixelFormat, FillColoursAreWindowPixels) {
  PixelFormat format;
  ASSERT_EQ(format.Set(Layout(0xFF0000, 0xFF00, 0xFF, 32, 32)), "");
  EXPECT_EQ(format.Pixel(0), 0xFF000000u);
  ASSERT_EQ(format.Set(Layout(0xF800, 0x7E0, 0x1F, 16, 16)), "");
  EXPECT_EQ(format.Pixel(0xFFFFFF), 0xFFFFu);
  EXPECT_EQ(format.Pixel(0), 0u);
}

TEST(DesktopPixelFormat, RefusesWhatItCannotWrite) {
  const PixelLayout refused[] = {
      Layout(0xFF0000, 0xFF00, 0xFF, 24, 12),      // no whole bytes a pixel
      Layout(0xFF0000, 0xFF00, 0xFF, 24, 64),      // wider than 32 bits
      Layout(0xFF0000, 0xFF00, 0xFF, 32, 24),      // deeper than its pixels
      Layout(0, 0, 0, 8, 8),                       // no colour masks: not true colour
      Layout(0xF0F000, 0xFF00, 0xFF, 24, 32),      // a mask in two pieces
      Layout(0xFF0000, 0xFFF000, 0xFF, 24, 32),    // overlapping masks
      Layout(0x3FF00000, 0xFFC00, 0x3FF, 24, 32),  // colours beyond the depth
      {0xFF0000, 0xFF00, 0xFF, 24, 32, 4, true},   // rows padded to half bytes
      Layout(0xFFFFFF00, 0xF0, 0xF, 32, 32),       // a channel of more than 16 bits
  };
  for (const PixelLayout& layout : refused) {
    PixelFormat format;
    EXPECT_NE(format.Set(layout), "")
        << std::hex << layout.redMask << " " << layout.greenMask << " depth " << std::dec
        << layout.depth << " bpp " << layout.bitsPerPixel;
  }
}

}  // namespace
}  // namespace noctiva
