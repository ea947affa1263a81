// Reads the built-in picture files: 8-bit Windows bitmaps with a 40-byte
// information header, a palette and RLE8-compressed rows stored bottom-up.
// Malformed data is rejected with a message; the decoder never reads or writes
// outside the file or the picture.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/raster.h"

namespace noctiva {

struct BmpInfo {
  int width = 0;
  int height = 0;
  std::array<std::uint32_t, 256> palette{};  // 0x00RRGGBB; entries past the file's count are 0
  std::span<const std::uint8_t> data;        // the compressed pixel data
};

// Checks the headers and finds the palette and the data. Returns an empty string
// on success, otherwise what is wrong.
std::string ReadBmpInfo(std::span<const std::uint8_t> file, BmpInfo& info);

// A decoded picture as palette indices, row 0 at the top.
struct IndexedPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> indices;
  std::uint8_t At(int x, int y) const { return indices[static_cast<std::size_t>(y) * width + x]; }
};

std::string DecodeBmpIndices(std::span<const std::uint8_t> file, IndexedPicture& picture);

// Decodes straight into a surface that must be exactly the picture's size,
// 32-bit or grey. Pixels the data skips keep palette entry 0's colour. A grey
// surface takes only pictures whose pixels are all greys: for any other the
// answer is kColoursInGreySurface, and the surface is to be widened.
std::string DecodeBmpPixels(std::span<const std::uint8_t> file, const PixelView& surface);

inline constexpr char kColoursInGreySurface[] = "picture has colours a grey surface cannot hold";

}  // namespace noctiva
