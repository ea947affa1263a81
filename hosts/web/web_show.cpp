#include "hosts/web/web_show.h"

#include <array>
#include <cstring>
#include <utility>

namespace noctiva {
namespace {

constexpr int kStagePixels = kStageWidth * kStageHeight;

// 0x00RRGGBB as the bytes R, G, B, 255 in the little-endian memory of WebAssembly.
std::uint32_t Rgba(std::uint32_t pixel) {
  return 0xFF000000u | (pixel & 0x0000FF00u) | ((pixel >> 16) & 0xFFu) | ((pixel & 0xFFu) << 16);
}

// The screen has no pixels here: a clear of it is the page's black, which the
// page always shows around the stage, and a copy onto it is the stage reaching
// the page.
void BindScreen(int width, int height, std::function<void()> stagePut) {
  DisplaySink sink;
  sink.width = width;
  sink.height = height;
  sink.fill = [](int, int, int, int, std::uint32_t) {};
  sink.put = [stagePut = std::move(stagePut)](int, int, const PixelView&) { stagePut(); };
  BindDisplaySink(std::move(sink));
}

}  // namespace

WebShow::WebShow(int width, int height)
    : platform_(width, height),
      form_(platform_, this),
      rgba_(std::make_unique<std::uint32_t[]>(kStagePixels)) {
  BindScreen(width, height, [this] { OnStagePut(); });
  form_.Load();
  StartWatch();
}

WebShow::~WebShow() { BindDisplaySink({}); }

void WebShow::Tick() {
  if (!platform_.ended) form_.Timer1Timer();
}

void WebShow::Resize(int width, int height) {
  platform_.Resize(width, height);
  // The window always covers the page: its size follows the page's.
  form_.screenWidthPx = width;
  form_.screenHeightPx = height;
  BindScreen(width, height, [this] { OnStagePut(); });
  position_ = Bgform::PresentPosition(static_cast<std::int16_t>(placement_), width, height);
}

const std::uint8_t* WebShow::StageBytes() const {
  return reinterpret_cast<const std::uint8_t*>(rgba_.get());
}

bool WebShow::TakeChanged() { return std::exchange(changed_, false); }

void WebShow::OnStagePut() {
  position_ = Bgform::PresentPosition(static_cast<std::int16_t>(placement_), form_.screenWidthPx,
                                      form_.screenHeightPx);
  shown_ = true;
  // The whole stage, also where a page smaller than the stage cuts it off: the
  // page clips the canvas where the screen clips the copy.
  const PixelView stage = DCPixels(form_.hdcStage);
  if (stage.width != kStageWidth || stage.height != kStageHeight) return;
  std::uint32_t* out = rgba_.get();
  bool changed = false;
  std::array<std::uint32_t, kStageWidth> wide;
  for (int y = 0; y < kStageHeight; ++y) {
    const std::uint32_t* in = WideRow(stage, y, wide.data());
    for (int x = 0; x < kStageWidth; ++x, ++out) {
      const std::uint32_t pixel = Rgba(in[x]);
      changed |= *out != pixel;
      *out = pixel;
    }
  }
  changed_ |= changed;
}

void WebShow::StartWatch() {
  watchPlatform_ = WebPlatform(0, 0);
  watch_.mouseTrack = {};
}

bool WebShow::Key() {
  watch_.KeyDown();
  return watchPlatform_.ended;
}

bool WebShow::Button() {
  watch_.MouseDown();
  return watchPlatform_.ended;
}

bool WebShow::Move(double x, double y) {
  watch_.MouseMove(x, y);
  return watchPlatform_.ended;
}

}  // namespace noctiva
