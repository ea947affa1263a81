/*
 * A platform with no display: a black width-by-height memory screen is bound as the display while
 * the object lives, and its size is reported at 15 twips per pixel.
 */
#include "hosts/headless/headless_platform.h"

namespace noctiva {

HeadlessPlatform::HeadlessPlatform(int width, int height)
    : width_(width), height_(height), screen_(static_cast<std::size_t>(width) * height, 0) {
  BindDisplay({Screen(), nullptr});
}

HeadlessPlatform::~HeadlessPlatform() { BindDisplay({}); }

ScreenTwips HeadlessPlatform::ScreenSize() {
  constexpr float kTwipsPerPixel = 15;
  return {width_ * kTwipsPerPixel, height_ * kTwipsPerPixel, kTwipsPerPixel, kTwipsPerPixel};
}

}  // namespace noctiva
