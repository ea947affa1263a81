// Reads a window icon file: an uncompressed 4- or 8-bit Windows bitmap with a
// 40-byte information header, stored bottom-up.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace noctiva {

// The icon as _NET_WM_ICON wants it: width, height, then opaque 0xAARRGGBB
// pixels row by row from the top. Empty for a file it cannot read.
std::vector<std::uint32_t> DecodeIcon(std::span<const std::uint8_t> file);

}  // namespace noctiva
