// Run-length encoding of 8-bit pixel rows as Windows bitmaps store them
// (BI_RLE8). The program's own decoder (pictures/bmp_decoder.h) reads them back.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace noctiva::paint {

// Encodes a picture given top row first. The stream holds the rows bottom-up,
// each closed by an end-of-line escape, and ends with the end-of-bitmap escape.
std::vector<std::uint8_t> EncodeRle8(std::span<const std::uint8_t> pixels, int width, int height);

}  // namespace noctiva::paint
