/*
 * Runs the show on an in-memory screen bound as its display; the binding's change callback sets
 * changed_, which Tick clears before each timer step and returns afterwards.
 */
#include "hosts/linux_settings/preview_show.h"

#include "platform/raster.h"

namespace noctiva {

PreviewShow::PreviewShow(int width, int height)
    : width_(width), height_(height), screen_(static_cast<std::size_t>(width) * height, 0) {
  BindDisplay(
      {{screen_.data(), width_, height_, width_}, [this](int, int, int, int) { changed_ = true; }});
  form_.Load();
}

PreviewShow::~PreviewShow() {
  form_.Teardown();
  BindDisplay({});
}

bool PreviewShow::Tick() {
  changed_ = false;
  form_.Timer1Timer();
  ++ticks_;
  return changed_;
}

ScreenTwips PreviewShow::ScreenSize() {
  constexpr float kTwipsPerPixel = 15;
  // At 15 twips per pixel, a 1920-pixel-wide screen reports 28800 twips.
  return {width_ * kTwipsPerPixel, height_ * kTwipsPerPixel, kTwipsPerPixel, kTwipsPerPixel};
}

}  // namespace noctiva
