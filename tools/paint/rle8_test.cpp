// Round trips through the RLE8 encoder and the program's own decoder, and checks
// the stream's layout and the bitmap file's headers.
#include "tools/paint/rle8.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pictures/bmp_decoder.h"
#include "pictures/palette.h"
#include "tools/paint/bmp_file.h"

namespace {

using noctiva::paint::EncodeRle8;

// The pixels of a bitmap file as the program decodes them, top row first;
// empty when the decoder rejects the file.
std::vector<std::uint8_t> Decoded(const std::vector<std::uint8_t>& file) {
  noctiva::IndexedPicture picture;
  if (!noctiva::DecodeBmpIndices(file, picture).empty()) return {};
  return picture.indices;
}

int failures = 0;

void Fail(const std::string& what) {
  std::fprintf(stderr, "FAIL: %s\n", what.c_str());
  ++failures;
}

// Walks the stream and checks what a strict decoder expects: every row holds
// exactly `width` pixels and ends with an end-of-line escape, absolute runs hold
// 3..255 bytes and are padded to an even length, no delta escapes, and
// end-of-bitmap comes last.
bool WellFormed(const std::vector<std::uint8_t>& s, int width, int height) {
  std::size_t p = 0;
  int rows = 0;
  int x = 0;
  while (p + 1 < s.size()) {
    std::uint8_t a = s[p], b = s[p + 1];
    p += 2;
    if (a != 0) {
      x += a;
      continue;
    }
    if (b == 0) {
      if (x != width) return false;
      x = 0;
      ++rows;
    } else if (b == 1) {
      return p == s.size() && rows == height;
    } else if (b == 2) {
      return false;
    } else {
      if (b < 3) return false;
      x += b;
      p += b + (b % 2);
      if (p > s.size()) return false;
    }
  }
  return false;
}

struct Case {
  const char* name;
  int width;
  int height;
  std::vector<std::uint8_t> pixels;
  std::size_t max_size;  // the stream must be no longer than this
};

std::vector<std::uint8_t> Pattern(int n, std::uint8_t (*f)(int)) {
  std::vector<std::uint8_t> v(n);
  for (int i = 0; i < n; ++i) v[i] = f(i);
  return v;
}

}  // namespace

int main() {
  const std::vector<Case> cases = {
      {"one pixel", 1, 1, {7}, 6},
      {"two different", 2, 1, {0, 1}, 8},
      {"three different (shortest literal)", 3, 1, {4, 5, 6}, 10},
      {"odd literal needs padding", 5, 1, {1, 2, 3, 4, 5}, 12},
      {"escape-like values", 6, 1, {0, 0, 1, 0, 2, 2}, 20},
      {"long run splits at 255", 640, 1, std::vector<std::uint8_t>(640, 251), 10},
      {"literal longer than 255", 600, 1, Pattern(600, [](int i) { return std::uint8_t(i % 7); }),
       620},
      {"runs and literals mixed",
       12,
       2,
       {9, 9, 9, 9, 1, 2, 3, 3, 3, 3, 8, 7, 255, 251, 255, 251, 0, 0, 0, 15, 14, 13, 13, 13},
       60},
      {"rows differ (bottom-up order)", 3, 3, {1, 1, 1, 2, 2, 2, 3, 3, 3}, 20},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> stream = EncodeRle8(c.pixels, c.width, c.height);
    if (!WellFormed(stream, c.width, c.height)) Fail(std::string(c.name) + ": malformed stream");
    if (Decoded(noctiva::paint::Rle8BmpFile(c.pixels, c.width, c.height)) != c.pixels)
      Fail(std::string(c.name) + ": round trip differs");
    if (stream.size() > c.max_size)
      Fail(std::string(c.name) + ": " + std::to_string(stream.size()) +
           " bytes, expected <= " + std::to_string(c.max_size));
  }

  // Rows are stored bottom-up: the first run of the stream is the last row.
  std::vector<std::uint8_t> stream = EncodeRle8(std::vector<std::uint8_t>{1, 1, 2, 2}, 2, 2);
  if (stream[0] != 2 || stream[1] != 2) Fail("bottom row not stored first");

  // File layout: headers, palette and compressed size agree.
  std::vector<std::uint8_t> px(37 * 5, 251);
  px[3] = 0;
  auto file = noctiva::paint::Rle8BmpFile(px, 37, 5);
  auto u32 = [&](std::size_t at) {
    return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | std::uint32_t(file[at + 3]) << 24;
  };
  auto u16 = [&](std::size_t at) { return file[at] | file[at + 1] << 8; };
  std::uint32_t image = static_cast<std::uint32_t>(EncodeRle8(px, 37, 5).size());
  if (file[0] != 'B' || file[1] != 'M') Fail("signature");
  if (u32(2) != file.size()) Fail("bfSize");
  if (u32(10) != 14 + 40 + 1024) Fail("bfOffBits");
  if (u32(14) != 40 || u32(18) != 37 || u32(22) != 5) Fail("info header size or dimensions");
  if (u16(26) != 1 || u16(28) != 8 || u32(30) != 1) Fail("planes, bit count or compression");
  if (u32(34) != image || file.size() != 1078 + image) Fail("biSizeImage");
  if (u32(46) != 256) Fail("biClrUsed");
  for (int i = 0; i < 256; ++i) {
    std::uint32_t bgra = u32(54 + 4 * i);
    std::uint32_t rgb = noctiva::kPalette[i];
    if (bgra != rgb) Fail("palette entry " + std::to_string(i));
  }
  if (Decoded(file) != px) Fail("file body does not decode to the pixels");

  if (failures == 0) std::printf("all RLE8 checks passed\n");
  return failures == 0 ? 0 : 1;
}
