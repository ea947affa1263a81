#include "hosts/win32/win32_stage_output.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/raster.h"

// The raster layer names its handles and calls as the system does; inside the
// namespace its names win, so the system's are written with `::` here.
namespace noctiva {
namespace {

constexpr int kDibWidth = 640;
constexpr int kDibHeight = 480;

}  // namespace

Win32StageOutput::Win32StageOutput(HWND window) : window_(window) {
  // Top-down, 32 bits a pixel: the raster layer's own format (0x00RRGGBB), so
  // a row goes in with one copy.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = kDibWidth;
  info.bmiHeader.biHeight = -kDibHeight;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  memory_ = ::CreateCompatibleDC(nullptr);
  if (bitmap_ == nullptr || memory_ == nullptr || bits == nullptr) return;
  previous_ = ::SelectObject(memory_, bitmap_);
  pixels_ = static_cast<std::uint32_t*>(bits);
}

Win32StageOutput::~Win32StageOutput() {
  BindDisplay({});
  if (memory_ != nullptr) {
    if (previous_ != nullptr) ::SelectObject(memory_, previous_);
    ::DeleteDC(memory_);
  }
  if (bitmap_ != nullptr) ::DeleteObject(bitmap_);
}

void Win32StageOutput::Bind(int originX, int originY, int width, int height) {
  originX_ = originX;
  originY_ = originY;
  DisplaySink sink;
  sink.width = width;
  sink.height = height;
  sink.fill = [this](int x, int y, int w, int h, std::uint32_t colour) {
    Fill(x, y, w, h, colour);
  };
  sink.put = [this](int x, int y, const PixelView& block) { Put(x, y, block); };
  BindDisplaySink(std::move(sink));
}

void Win32StageOutput::Fill(int x, int y, int w, int h, std::uint32_t colour) {
  const ::HDC dc = GetDC(window_);
  SetDCBrushColor(dc, RGB((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
  const RECT area{originX_ + x, originY_ + y, originX_ + x + w, originY_ + y + h};
  FillRect(dc, &area, static_cast<::HBRUSH>(GetStockObject(DC_BRUSH)));
  ReleaseDC(window_, dc);
}

void Win32StageOutput::Put(int x, int y, const PixelView& block) {
  if (pixels_ == nullptr) return;
  if (wide_.size() < static_cast<std::size_t>(block.width))
    wide_.resize(static_cast<std::size_t>(block.width));
  const ::HDC dc = GetDC(window_);
  // The present step sends the stage whole; anything larger goes up in pieces
  // the size of the DIB section.
  for (int top = 0; top < block.height; top += kDibHeight) {
    const int rows = std::min(kDibHeight, block.height - top);
    for (int left = 0; left < block.width; left += kDibWidth) {
      const int columns = std::min(kDibWidth, block.width - left);
      // The last BitBlt out of the section has read it before it is written.
      GdiFlush();
      for (int row = 0; row < rows; ++row) {
        std::memcpy(pixels_ + static_cast<std::ptrdiff_t>(row) * kDibWidth,
                    WideRow(block, top + row, wide_.data()) + left,
                    static_cast<std::size_t>(columns) * 4);
      }
      ::BitBlt(dc, originX_ + x + left, originY_ + y + top, columns, rows, memory_, 0, 0, SRCCOPY);
    }
  }
  ReleaseDC(window_, dc);
}

}  // namespace noctiva
