// The RLE8 bitmap decoder: every escape of the format on valid data, and
// malformed data rejected with a message instead of reading or writing out of
// bounds.
#include "pictures/bmp_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace noctiva {
namespace {

void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// A bitmap file around `data`, with a palette in which entry i is i * 0x010101.
std::vector<std::uint8_t> BmpFile(int width, int height, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> file(14 + 40 + 1024);
  file[0] = 'B';
  file[1] = 'M';
  Put32(file, 2, static_cast<std::uint32_t>(file.size() + data.size()));
  Put32(file, 10, static_cast<std::uint32_t>(file.size()));
  Put32(file, 14, 40);
  Put32(file, 18, width);
  Put32(file, 22, height);
  file[26] = 1;
  file[28] = 8;
  Put32(file, 30, 1);
  Put32(file, 34, static_cast<std::uint32_t>(data.size()));
  Put32(file, 46, 256);
  for (int i = 0; i < 256; ++i) file[54 + 4 * i] = file[55 + 4 * i] = file[56 + 4 * i] = i;
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

std::string Rows(const IndexedPicture& picture) {
  std::string rows;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) rows += static_cast<char>('0' + picture.At(x, y));
    rows += '/';
  }
  return rows;
}

TEST(BmpDecoder, DecodesEveryEscapeWithRowsBottomUp) {
  struct Case {
    const char* what;
    int width, height;
    std::vector<std::uint8_t> data;
    const char* rows;  // top row first
  };
  const Case cases[] = {
      {"encoded runs and end of line", 4, 2, {4, 1, 0, 0, 2, 2, 2, 3, 0, 1}, "2233/1111/"},
      {"absolute run with its padding byte", 3, 1, {0, 3, 5, 6, 7, 0, 0, 1}, "567/"},
      {"even absolute run without padding", 4, 1, {0, 4, 1, 2, 3, 4, 0, 1}, "1234/"},
      {"delta skips right and up", 4, 3, {1, 1, 0, 2, 2, 1, 1, 2, 0, 1}, "0000/0002/1000/"},
      {"end of bitmap before the last rows", 2, 3, {2, 9, 0, 1}, "00/00/99/"},
      {"end of line on a short row leaves the rest", 3, 2, {1, 4, 0, 0, 3, 5, 0, 1}, "555/400/"},
  };
  for (const Case& c : cases) {
    IndexedPicture picture;
    EXPECT_EQ(DecodeBmpIndices(BmpFile(c.width, c.height, c.data), picture), "") << c.what;
    EXPECT_EQ(Rows(picture), c.rows) << c.what;
  }
}

TEST(BmpDecoder, DecodesIntoDisplayPixelsThroughThePalette) {
  std::vector<std::uint32_t> pixels(2 * 2, 0xDEADBEEF);
  const std::string error =
      DecodeBmpPixels(BmpFile(2, 2, {2, 3, 0, 0, 1, 7, 1, 255, 0, 1}), {pixels.data(), 2, 2, 2});
  EXPECT_EQ(error, "");
  EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0x070707, 0xFFFFFF, 0x030303, 0x030303}));
  EXPECT_NE(DecodeBmpPixels(BmpFile(2, 2, {0, 1}), {pixels.data(), 2, 1, 2}), "");
}

// Decoding into display pixels must give exactly the palette colours of the
// decoded indices, also where short runs are stored in fixed-size blocks and
// rows end early or are skipped.
void ExpectPixelsMatchIndices(const std::vector<std::uint8_t>& file, const char* what) {
  IndexedPicture indices;
  ASSERT_EQ(DecodeBmpIndices(file, indices), "") << what;
  BmpInfo info;
  ASSERT_EQ(ReadBmpInfo(file, info), "") << what;
  std::vector<std::uint32_t> pixels(indices.indices.size(), 0xDEADBEEF);
  ASSERT_EQ(DecodeBmpPixels(file, {pixels.data(), indices.width, indices.height, indices.width}),
            "")
      << what;
  // The same picture into a grey surface: each pixel the entry's level.
  std::vector<std::uint8_t> grey(indices.indices.size(), 0xA5);
  PixelView greyView{nullptr, indices.width, indices.height, indices.width, grey.data()};
  ASSERT_EQ(DecodeBmpPixels(file, greyView), "") << what;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    ASSERT_EQ(pixels[i], info.palette[indices.indices[i]]) << what << " at pixel " << i;
    ASSERT_EQ(grey[i] * 0x010101u, pixels[i]) << what << " at grey pixel " << i;
  }
}

// A grey surface takes a picture whose palette has colours it does not use,
// and turns away one that uses them, so that it can be decoded in 32 bits.
TEST(BmpDecoder, AGreySurfaceTakesOnlyPicturesInGreys) {
  const std::vector<std::uint8_t> data = {2, 3, 0, 0, 2, 9, 0, 1};
  std::vector<std::uint8_t> file = BmpFile(2, 2, data);
  file[54 + 4 * 200] = 0xFF;  // entry 200 becomes a blue the picture does not use
  std::vector<std::uint8_t> grey(4);
  PixelView greyView{nullptr, 2, 2, 2, grey.data()};
  EXPECT_EQ(DecodeBmpPixels(file, greyView), "");
  EXPECT_EQ(grey, (std::vector<std::uint8_t>{9, 9, 3, 3}));
  file[54 + 4 * 9] = 0xFF;  // entry 9, which it uses, turns blue too
  EXPECT_EQ(DecodeBmpPixels(file, greyView), kColoursInGreySurface);
  std::vector<std::uint32_t> pixels(4);
  EXPECT_EQ(DecodeBmpPixels(file, {pixels.data(), 2, 2, 2}), "");
  EXPECT_EQ(pixels, (std::vector<std::uint32_t>{0x0909FF, 0x0909FF, 0x030303, 0x030303}));
}

TEST(BmpDecoder, PixelsAreThePaletteColoursOfTheIndices) {
  ExpectPixelsMatchIndices(
      BmpFile(40, 4, {1,  5, 2,  6, 0, 3, 7, 8, 9, 0, 1, 3, 0, 0,  // short runs, early end
                      40, 4, 0,  0,                                // one full row
                      0,  2, 30, 0, 3, 9, 0, 0,                    // a delta within the row
                      33, 2, 3,  3, 4, 4, 0, 1}),                  // runs to the row's end
      "short runs");
  ExpectPixelsMatchIndices(BmpFile(40, 3, {0, 2, 5, 1, 2, 2, 0, 1}), "delta to a later row");
}

TEST(BmpDecoder, RejectsMalformedData) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
  };
  std::vector<std::uint8_t> cutShort = BmpFile(2, 1, {0, 1});
  cutShort.resize(30);
  std::vector<std::uint8_t> wrongSignature = BmpFile(2, 1, {0, 1});
  wrongSignature[0] = 'X';
  std::vector<std::uint8_t> wrongHeader = BmpFile(2, 1, {0, 1});
  Put32(wrongHeader, 14, 108);
  std::vector<std::uint8_t> notRle = BmpFile(2, 1, {0, 1});
  Put32(notRle, 30, 0);
  std::vector<std::uint8_t> fourBits = BmpFile(2, 1, {0, 1});
  fourBits[28] = 4;
  std::vector<std::uint8_t> topDown = BmpFile(2, 1, {0, 1});
  Put32(topDown, 22, static_cast<std::uint32_t>(-1));
  std::vector<std::uint8_t> offsetPastEnd = BmpFile(2, 1, {0, 1});
  Put32(offsetPastEnd, 10, 100000);
  std::vector<std::uint8_t> hugePalette = BmpFile(2, 1, {0, 1});
  Put32(hugePalette, 46, 100000);
  const Case cases[] = {
      {"empty file", {}},
      {"headers cut short", cutShort},
      {"wrong signature", wrongSignature},
      {"information header not 40 bytes", wrongHeader},
      {"not RLE8", notRle},
      {"not 8 bits", fourBits},
      {"rows stored top-down", topDown},
      {"data offset past the end", offsetPastEnd},
      {"palette past the end", hugePalette},
      {"encoded run past the row", BmpFile(2, 1, {3, 1, 0, 1})},
      {"run after the row fills", BmpFile(2, 1, {2, 1, 1, 1, 0, 1})},
      {"absolute run past the row", BmpFile(2, 1, {0, 3, 1, 2, 3, 0, 0, 1})},
      {"run below the last row", BmpFile(1, 1, {1, 1, 0, 0, 1, 1, 0, 1})},
      {"absolute run below the last row", BmpFile(1, 1, {1, 1, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1})},
      {"delta past the image", BmpFile(2, 2, {0, 2, 0, 5, 1, 1, 0, 1})},
      {"delta past the row", BmpFile(2, 2, {0, 2, 3, 0, 0, 1})},
      {"no end of bitmap", BmpFile(2, 1, {2, 1})},
      {"stream stops inside an escape", BmpFile(2, 1, {2, 1, 0})},
      {"delta cut short", BmpFile(2, 1, {0, 2, 1})},
      {"absolute run cut short", BmpFile(4, 1, {0, 4, 1, 2})},
      {"absolute run without its padding", BmpFile(4, 1, {0, 3, 1, 2, 3})},
  };
  for (const Case& c : cases) {
    IndexedPicture picture;
    EXPECT_NE(DecodeBmpIndices(c.file, picture), "") << c.what;
  }
}

}  // namespace
}  // namespace noctiva
