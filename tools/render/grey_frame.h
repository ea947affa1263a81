// A stage frame as one byte of grey per pixel, at any size.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/raster.h"

namespace noctiva {

struct GreyFrame {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row after row, no padding
};

// The size of a side of `length` pixels at `scale`: rounded to the nearest
// pixel, at least one.
int ScaledLength(int length, double scale);

// The pixels (each a grey: red, green and blue alike, as every picture of the
// show is) resampled to width x height: by area when reducing, so that fine
// strokes fade instead of flickering; as crisp copies when enlarging by a
// whole factor; smoothly otherwise. A frame without pixels when memory ran out.
GreyFrame ScaleToGrey(const PixelView& pixels, int width, int height);

}  // namespace noctiva
