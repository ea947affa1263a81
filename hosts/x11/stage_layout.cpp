#include "hosts/x11/stage_layout.h"

#include <algorithm>
#include <cmath>

namespace noctiva {
namespace {

constexpr int kStageWidth = 640;
constexpr int kStageHeight = 480;

}  // namespace

StageLayout SaverLayout(int windowWidth, int windowHeight, int x, int y, int width, int height) {
  StageLayout layout;
  layout.windowWidth = windowWidth;
  layout.windowHeight = windowHeight;
  layout.screenWidth = width;
  layout.screenHeight = height;
  layout.originX = x;
  layout.originY = y;
  return layout;
}

StageLayout HackLayout(int windowWidth, int windowHeight, int forcedScale) {
  StageLayout layout = SaverLayout(windowWidth, windowHeight, 0, 0, windowWidth, windowHeight);
  const int fits = std::min(windowWidth / kStageWidth, windowHeight / kStageHeight);
  if (forcedScale == 0 && (windowWidth < kStageWidth || windowHeight < kStageHeight)) {
    // The whole stage, as large as the window allows with its proportions kept.
    const double factor = std::min(static_cast<double>(windowWidth) / kStageWidth,
                                   static_cast<double>(windowHeight) / kStageHeight);
    layout.reduced = true;
    layout.reducedWidth = std::max(1, static_cast<int>(std::lround(kStageWidth * factor)));
    layout.reducedHeight = std::max(1, static_cast<int>(std::lround(kStageHeight * factor)));
    layout.reducedX = (windowWidth - layout.reducedWidth) / 2;
    layout.reducedY = (windowHeight - layout.reducedHeight) / 2;
    layout.screenWidth = kStageWidth;
    layout.screenHeight = kStageHeight;
    return layout;
  }
  const int scale = forcedScale == 0 ? std::max(fits, 1) : std::clamp(fits, 1, forcedScale);
  layout.scale = scale;
  // The show places a 640 x 480 stage on the screen it measures; a screen
  // smaller by the enlargement's extra size puts it where the enlarged stage
  // goes by the same rule.
  layout.screenWidth = windowWidth - (scale - 1) * kStageWidth;
  layout.screenHeight = windowHeight - (scale - 1) * kStageHeight;
  return layout;
}

}  // namespace noctiva
