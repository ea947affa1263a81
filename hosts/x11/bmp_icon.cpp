/*
 * Decodes a small palette bitmap into the icon array. It checks the 14-byte file header and
 * 40-byte information header, then checks that the palette and pixel rows fit in the file. Finally
 * it walks the stored rows from last to first, so the output runs top-down, turning each palette
 * index into an opaque pixel.
 */
#include "hosts/x11/bmp_icon.h"

namespace noctiva {
namespace {

std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

}  // namespace

std::vector<std::uint32_t> DecodeIcon(std::span<const std::uint8_t> file) {
  constexpr std::size_t kHeaders = 14 + 40;
  if (file.size() < kHeaders || file[0] != 'B' || file[1] != 'M') return {};
  const std::uint32_t dataAt = Read32(file, 10);
  const auto width = static_cast<std::int32_t>(Read32(file, 18));
  const auto height = static_cast<std::int32_t>(Read32(file, 22));
  const unsigned bits = file[28] | file[29] << 8;
  const std::uint32_t compression = Read32(file, 30);
  if (Read32(file, 14) != 40 || width <= 0 || width > 256 || height <= 0 || height > 256 ||
      (bits != 4 && bits != 8) || compression != 0) {
    return {};
  }
  const std::size_t colours = std::size_t{1} << bits;
  // Stored rows are padded to whole 32-bit words: 3 pixels at 4 bits are 12 bits, giving 4 bytes;
  // 33 pixels at 8 bits give 36 bytes.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) * bits + 31) / 32 * 4;
  if (kHeaders + colours * 4 > file.size() || dataAt + rowBytes * height > file.size()) return {};

  std::vector<std::uint32_t> icon{static_cast<std::uint32_t>(width),
                                  static_cast<std::uint32_t>(height)};
  for (int y = 0; y < height; ++y) {
    // Output row 0 is the last row stored in the file.
    const std::size_t row = dataAt + rowBytes * static_cast<std::size_t>(height - 1 - y);
    for (int x = 0; x < width; ++x) {
      const std::size_t bit = static_cast<std::size_t>(x) * bits;
      unsigned index = file[row + bit / 8];
      // At 4 bits two pixels share a byte, the even one in the high nibble and the odd one in the
      // low.
      if (bits == 4) index = (bit % 8 == 0) ? index >> 4 : index & 0xF;
      // Palette entries are blue, green, red, reserved.
      const std::uint32_t entry = Read32(file, kHeaders + index * 4) & 0xFFFFFF;
      icon.push_back(0xFF000000u | entry);
    }
  }
  return icon;
}

}  // namespace noctiva
