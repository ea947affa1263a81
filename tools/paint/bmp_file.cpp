/*
 * Builds whole Windows bitmap files in memory as byte vectors. Both builders put Headers first,
 * then a body: RLE8 data from EncodeRle8, or rows of packed 4-bit pixels stored bottom row first.
 * Headers lays out the 14-byte file header, the 40-byte information header and the palette, every
 * field little-endian through Put16 and Put32.
 */
#include "tools/paint/bmp_file.h"

#include "pictures/palette.h"
#include "tools/paint/rle8.h"

namespace noctiva::paint {
namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Writes the low 16 bits of v, low byte first; higher bits are dropped.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// File header, information header and palette of a bottom-up bitmap.
std::vector<std::uint8_t> Headers(int width, int height, int bits, std::uint32_t compression,
                                  std::span<const std::uint32_t> palette,
                                  std::uint32_t image_size) {
  // Pixel data starts right after the 4-byte palette entries: with the sixteen standard colours,
  // 14 + 40 + 64 = 118.
  std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize + 4 * palette.size();
  std::vector<std::uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  // Total file size, then both reserved 16-bit fields as one zero.
  Put32(out, offset + image_size);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, kInfoHeaderSize);
  Put32(out, static_cast<std::uint32_t>(width));
  // A positive height marks the rows as stored bottom-up.
  Put32(out, static_cast<std::uint32_t>(height));
  Put16(out, 1);
  Put16(out, static_cast<std::uint32_t>(bits));
  Put32(out, compression);
  Put32(out, image_size);
  Put32(out, 2835);  // 72 dots per inch
  Put32(out, 2835);
  // Colours used is the palette's length; the zero after it counts every colour as important.
  Put32(out, static_cast<std::uint32_t>(palette.size()));
  Put32(out, 0);
  for (std::uint32_t rgb : palette) {
    // Each 0x00RRGGBB entry goes out as blue, green, red, then a zero byte.
    out.push_back(static_cast<std::uint8_t>(rgb));
    out.push_back(static_cast<std::uint8_t>(rgb >> 8));
    out.push_back(static_cast<std::uint8_t>(rgb >> 16));
    out.push_back(0);
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> Rle8BmpFile(std::span<const std::uint8_t> pixels, int width, int height) {
  constexpr std::uint32_t kBiRle8 = 1;
  std::vector<std::uint8_t> body = EncodeRle8(pixels, width, height);
  std::vector<std::uint8_t> out =
      Headers(width, height, 8, kBiRle8, kPalette, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

std::vector<std::uint8_t> Standard4BitBmpFile(std::span<const std::uint8_t> pixels, int width,
                                              int height) {
  // Rows are padded to whole 4-byte words: width 5 needs 20 bits, (20 + 31) / 32 = 1 word; width 9
  // needs 36 bits, 2 words, 8 bytes.
  std::size_t stride = ((static_cast<std::size_t>(width) * 4 + 31) / 32) * 4;
  // Zero fill leaves the padding at zero and lets the loop OR both nibbles into place.
  std::vector<std::uint8_t> body(stride * height, 0);
  for (int y = 0; y < height; ++y) {
    // Input row 0, the top, lands in the body's last row.
    std::uint8_t* row = &body[(height - 1 - y) * stride];
    for (int x = 0; x < width; ++x) {
      // Only the low nibble is kept, so an entry above 15 wraps into 0..15; even columns take the
      // high nibble, so x = 0 and x = 1 share byte 0 as (v0 << 4) | v1.
      std::uint8_t v = pixels[static_cast<std::size_t>(y) * width + x] & 0x0F;
      row[x / 2] |= (x % 2 == 0) ? static_cast<std::uint8_t>(v << 4) : v;
    }
  }
  std::vector<std::uint8_t> out =
      Headers(width, height, 4, 0, kStandardColours, static_cast<std::uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

}  // namespace noctiva::paint
