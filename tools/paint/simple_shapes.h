// Plain shapes used while a picture has no painting of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/paint/picture_set.h"

namespace noctiva::paint {

// An ellipse filling the frame, in flat grey ink.
inline void PutEllipsePair(PictureSet& set, Sheet sheet, const char* name, int index, int w, int h,
                           float ink_density) {
  Canvas ink(w, h), cover(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float dx = (x + 0.5f - w * 0.5f) / (w * 0.5f);
      float dy = (y + 0.5f - h * 0.5f) / (h * 0.5f);
      if (dx * dx + dy * dy <= 1.0f) {
        cover.At(x, y) = 1.0f;
        ink.At(x, y) = ink_density;
      }
    }
  }
  set.PutPair(sheet, name, index, ink, cover);
}

// Light grey paper darkening to black towards one side.
inline std::vector<std::uint8_t> FadedPaper(int w, int h, bool dark_left) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int from_edge = dark_left ? x : w - 1 - x;
      float ink = from_edge < 60 ? 1.0f - from_edge / 60.0f : 0.15f;
      px[static_cast<std::size_t>(y) * w + x] = GreyEntry(std::max(ink, 0.15f));
    }
  }
  return px;
}

// Dark blocks on white, standing in for brush characters.
inline std::vector<std::uint8_t> BlockStamp(int characters) {
  constexpr int w = 50, h = 120;
  std::vector<std::uint8_t> px(w * h, 251);
  int cell = h / characters;
  for (int c = 0; c < characters; ++c)
    for (int y = c * cell + 6; y < (c + 1) * cell - 6; ++y)
      for (int x = 10; x < 40; ++x) px[y * w + x] = 1;
  return px;
}

}  // namespace noctiva::paint
