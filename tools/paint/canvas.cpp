/*
 * Brings supersampled canvases down by block averaging and maps ink density to grey entries.
 */
#include "tools/paint/canvas.h"

#include <cmath>

namespace noctiva::paint {

Canvas Downsample(const Canvas& big, int factor) {
  // Leftover edge pixels are dropped: 401 wide at factor 4 gives 100 columns.
  Canvas small(big.width / factor, big.height / factor);
  float scale = 1.0f / static_cast<float>(factor * factor);
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      float sum = 0.0f;
      for (int j = 0; j < factor; ++j)
        for (int i = 0; i < factor; ++i) sum += big.At(x * factor + i, y * factor + j);
      small.At(x, y) = sum * scale;
    }
  }
  return small;
}

std::uint8_t GreyEntry(float ink) {
  // Ink 0.5 gives 7.5, which lround rounds to 8.
  float light = 15.0f * (1.0f - std::clamp(ink, 0.0f, 1.0f));
  return static_cast<std::uint8_t>(std::lround(light));
}

}  // namespace noctiva::paint
