// The logo sheet: title panels and credit lines, light lettering on black.
#include "tools/paint/picture_set.h"

namespace noctiva::paint {
namespace {

// A light block standing in for lettering, on black.
std::vector<std::uint8_t> Plate(int w, int h, std::uint8_t grey) {
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h, 0);
  for (int y = h / 4; y < h - h / 4; ++y)
    for (int x = w / 8; x < w - w / 8; ++x) px[static_cast<std::size_t>(y) * w + x] = grey;
  return px;
}

}  // namespace

void PaintLogoSheet(PictureSet& set) {
  for (int i = 0; i < 4; ++i) {
    set.Put(Sheet::logo, "logob", i, Plate(140, 160, 15));
    set.Put(Sheet::logo, "logoa", i, Plate(140, 160, 12));
  }
  set.Put(Sheet::logo, "emblem", kNoIndex, Plate(362, 29, 15));
  set.Put(Sheet::logo, "url", kNoIndex, Plate(372, 18, 15));
  set.Put(Sheet::logo, "artmark", kNoIndex, Plate(169, 29, 9));
}

}  // namespace noctiva::paint
