// Run-length encoding of 8-bit pixel rows as Windows bitmaps store them
// (BI_RLE8), and the matching decoder used by the painter's own checks.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace noctiva::paint {

// Encodes a picture given top row first. The stream holds the rows bottom-up,
// each closed by an end-of-line escape, and ends with the end-of-bitmap escape.
std::vector<std::uint8_t> EncodeRle8(std::span<const std::uint8_t> pixels, int width, int height);

// Decodes a stream made by EncodeRle8 back to top-row-first pixels; nullopt when
// the stream is malformed or does not fill the picture exactly.
std::optional<std::vector<std::uint8_t>> DecodeRle8(std::span<const std::uint8_t> stream, int width,
                                                    int height);

}  // namespace noctiva::paint
