// Writing the painter's pictures as Windows bitmap files.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace noctiva::paint {

// The whole file of an 8-bit RLE8 bitmap with the shared 256-entry palette.
// Pixels are palette entries, top row first.
std::vector<std::uint8_t> Rle8BmpFile(std::span<const std::uint8_t> pixels, int width, int height);

// The sixteen standard colours of a 4-bit display, as 0x00RRGGBB.
inline constexpr std::uint32_t kStandardColours[16] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

// The whole file of an uncompressed 4-bit bitmap in the sixteen standard
// colours. Pixels are entries 0..15 of kStandardColours, top row first.
std::vector<std::uint8_t> Standard4BitBmpFile(std::span<const std::uint8_t> pixels, int width,
                                              int height);

}  // namespace noctiva::paint
