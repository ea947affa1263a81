#include "tools/paint/icons.h"

namespace noctiva::paint {
namespace {

constexpr std::uint8_t kBlack = 0, kGrey = 8, kSilver = 7, kWhite = 15;

std::vector<std::uint8_t> Disc(std::uint8_t ground, std::uint8_t face) {
  std::vector<std::uint8_t> px(kIconSize * kIconSize, ground);
  for (int y = 0; y < kIconSize; ++y)
    for (int x = 0; x < kIconSize; ++x) {
      int dx = x - 16, dy = y - 15;
      if (dx * dx * 100 / 121 + dy * dy < 170) px[y * kIconSize + x] = face;
    }
  return px;
}

}  // namespace

std::vector<std::uint8_t> PaintAppIcon() {
  auto px = Disc(kBlack, kGrey);
  px[12 * kIconSize + 12] = kSilver;
  return px;
}

std::vector<std::uint8_t> PaintBackgroundIcon() { return Disc(kBlack, kWhite); }

}  // namespace noctiva::paint
