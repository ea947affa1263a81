// Writes a block of 0x00RRGGBB pixels as an 8-bit RGB PNG file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace noctiva {

// Encodes width x height pixels, row y starting at pixels + y * pitch, into an
// open file. Returns an empty string on success, otherwise the reason; libpng's
// own messages are not printed, the caller reports the failure in one line.
std::string EncodePng(std::FILE* file, const std::uint32_t* pixels, int width, int height,
                      int pitch);

// Writes the pixels to `path` whole or not at all. Returns an empty string on
// success, otherwise "PATH: reason".
std::string WritePngFile(const std::string& path, const std::uint32_t* pixels, int width,
                         int height, int pitch);

}  // namespace noctiva
