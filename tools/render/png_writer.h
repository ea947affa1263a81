// Writes a block of 0x00RRGGBB pixels as an 8-bit RGB PNG file.
#pragma once

#include <string>

#include "platform/raster.h"

namespace noctiva {

// Returns an empty string on success, otherwise what went wrong.
std::string WritePng(const std::string& path, const PixelView& pixels);

}  // namespace noctiva
