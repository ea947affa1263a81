/*
 * Reports the page's size in twips, fifteen to each device pixel along both axes.
 */
#include "hosts/web/web_platform.h"

namespace noctiva {

ScreenTwips WebPlatform::ScreenSize() {
  constexpr float kTwipsPerPixel = 15;
  return {width_ * kTwipsPerPixel, height_ * kTwipsPerPixel, kTwipsPerPixel, kTwipsPerPixel};
}

}  // namespace noctiva
