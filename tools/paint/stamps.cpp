// The creatures' names as brush-written stamps: black characters top to
// bottom on white, copied onto the scenes with AND so the white vanishes.
#include <algorithm>
#include <cmath>

#include "pictures/palette.h"
#include "tools/paint/lettering.h"
#include "tools/paint/noise.h"
#include "tools/paint/picture_set.h"

namespace noctiva::paint {
namespace {

std::vector<std::uint8_t> NameStamp(const std::vector<std::string>& characters,
                                    std::uint32_t seed) {
  constexpr int kW = 50, kH = 120, kScale = 4;
  Paper paper(0, 0, kW, kH, kScale);
  float cell = static_cast<float>(kH) / characters.size();
  for (std::size_t i = 0; i < characters.size(); ++i) {
    TextExtent e = MeasureText(fonts::kBrush, characters[i], 100.0f);
    float fit = std::min((kW - 4.0f) / e.width, (cell - 3.0f) / (e.ascent + e.descent));
    float size = 100.0f * fit;
    float w = e.width * fit, h = (e.ascent + e.descent) * fit;
    float x = (kW - w) * 0.5f - e.left * fit;
    float baseline = cell * i + (cell - h) * 0.5f + e.ascent * fit;
    Canvas glyph = TextShape(paper, fonts::kBrush, characters[i], size, x, baseline);
    for (std::size_t k = 0; k < glyph.v.size(); ++k) {
      if (glyph.v[k] <= 0.0f) continue;
      int px = static_cast<int>(k % glyph.width), py = static_cast<int>(k / glyph.width);
      // The brush leaves its ink a little unevenly, in streaks along the stroke.
      float n = Fbm(px * 0.5f, py * 0.12f, 3.0f, 2, seed);
      paper.ink.Deposit(px, py, glyph.v[k] * (0.86f + 0.14f * n));
    }
  }
  Canvas ink = Downsample(paper.ink, kScale);
  std::vector<std::uint8_t> pixels(ink.v.size(), kPaletteWhite);
  for (std::size_t k = 0; k < pixels.size(); ++k)
    if (ink.v[k] >= 0.04f) pixels[k] = GreyEntry(ink.v[k]);
  return pixels;
}

}  // namespace

void PaintNameStamps(PictureSet& set) {
  set.Put(Sheet::dorotabo, "logo", kNoIndex, NameStamp({"泥", "田", "坊"}, 1));
  set.Put(Sheet::kyokotsu, "logo", kNoIndex, NameStamp({"狂", "骨"}, 2));
}

}  // namespace noctiva::paint
