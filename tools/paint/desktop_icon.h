// The program's icon for the desktop's icon theme: the head of app.bmp drawn
// as shapes, so that every size is painted for itself rather than blown up
// from 32 x 32 pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace noctiva::paint {

// The sizes the icon theme gets, in pixels a side.
inline constexpr int kDesktopIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// A PNG file of the icon at size x size pixels, with an alpha channel.
std::vector<std::uint8_t> PaintDesktopIconPng(int size);

}  // namespace noctiva::paint
