// The raster drawing calls the show relies on: device contexts, bitmaps in the
// display's 32-bit pixel format (0x00RRGGBB), a solid brush, Rectangle and
// BitBlt with the copy, AND and XOR operations.
//
// A bitmap whose pixels are all greys (red = green = blue) is kept in one byte
// per pixel, the grey's level: copy, AND and XOR on those bytes give exactly
// the bytes of the same operations on 0x00gggggg pixels, so every result is the
// same as in 32 bits, in a quarter of the memory. A bitmap is widened to 32
// bits for good as soon as something not grey is drawn into it. The display's
// pixels are always 32-bit: grey pixels are widened on their way there.
//
// Objects are reached through 32-bit handles. A call on a released or unknown
// handle fails and leaves every surface unchanged. All calls belong to the one
// user-interface thread.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace noctiva {

using Handle = std::uint32_t;
using HDC = Handle;
using HGDIOBJ = Handle;
using HBITMAP = Handle;
using HBRUSH = Handle;
using COLORREF = std::uint32_t;  // 0x00BBGGRR

inline constexpr std::uint32_t RopCopy = 0xCC0020;     // destination = source
inline constexpr std::uint32_t RopMask = 0x8800C0;     // destination = source AND destination
inline constexpr std::uint32_t RopOverlay = 0x660040;  // destination = source XOR destination

// True for a 0x00RRGGBB pixel whose three channels are equal.
constexpr bool IsGrey(std::uint32_t pixel) { return pixel == (pixel & 0xFF) * 0x010101u; }

// A block of pixels, either 32-bit (`pixels`) or one grey byte each (`grey`);
// pitch counts pixels from one row to the next.
struct PixelView {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
  std::uint8_t* grey = nullptr;

  bool Empty() const { return pixels == nullptr && grey == nullptr; }
  std::uint32_t* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
  std::uint8_t* GreyRow(int y) const { return grey + static_cast<std::ptrdiff_t>(y) * pitch; }
  // One pixel as 0x00RRGGBB, whichever form holds it.
  std::uint32_t At(int x, int y) const {
    return grey != nullptr ? GreyRow(y)[x] * 0x010101u : Row(y)[x];
  }
};

// Row y of `view` as 32-bit pixels: the row itself, or a grey row widened into
// `scratch`, which holds at least `view.width` pixels.
const std::uint32_t* WideRow(const PixelView& view, int y, std::uint32_t* scratch);

// The pixels of `view` copied into `storage` as 32-bit pixels, and their view.
PixelView WideCopy(const PixelView& view, std::vector<std::uint32_t>& storage);

// The display as the platform offers it: its 32-bit pixels and a callback that hears of
// every rectangle drawn onto it, so that a window can bring that part up to date.
struct DisplayBinding {
  PixelView pixels;
  std::function<void(int x, int y, int w, int h)> changed;
};

// Makes `display` what CreateDC("DISPLAY") draws on; an empty binding removes it.
void BindDisplay(DisplayBinding display);

// A display whose pixels live elsewhere (a window on an X server): no pixels
// here, only its size, and what is drawn onto it goes to the host instead: a
// Rectangle as solid areas (the outline in the pen's black, the inside in the
// brush's colour, 0x00RRGGBB) and a BitBlt copy from a memory context as the
// clipped block of source pixels to be copied at (x, y), in the source's form
// (grey or 32-bit). Other operations onto it, and reading from it, fail.
struct DisplaySink {
  int width = 0;
  int height = 0;
  std::function<void(int x, int y, int w, int h, std::uint32_t colour)> fill;
  std::function<void(int x, int y, const PixelView& block)> put;
};

// Makes `sink` what CreateDC("DISPLAY") draws on, in place of any bound pixels.
void BindDisplaySink(DisplaySink sink);

HDC CreateDC(const char* driver, const char* device, const char* output, const void* initData);
HDC CreateCompatibleDC(HDC dc);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HBRUSH CreateSolidBrush(COLORREF colour);
bool Rectangle(HDC dc, int left, int top, int right, int bottom);
bool DeleteObject(HGDIOBJ object);
bool DeleteDC(HDC dc);
bool BitBlt(HDC dest, int x, int y, int w, int h, HDC source, int xSrc, int ySrc,
            std::uint32_t rop);

// The pixels of a bitmap, so that a picture can be decoded straight into it;
// an empty view for anything that is not a live bitmap. A new bitmap is black
// and grey.
PixelView BitmapPixels(HBITMAP bitmap);

// Keeps the bitmap in 32-bit pixels from now on, with the same colours, for
// content that is not all grey; returns its pixels as BitmapPixels does. Views
// taken of the bitmap before are no longer valid.
PixelView WidenBitmap(HBITMAP bitmap);

// The pixels a device context draws on (its bitmap, or the display).
PixelView DCPixels(HDC dc);

// The number of live objects, not counting the stock ones; lets tests see leaks.
int LiveObjectCount();

}  // namespace noctiva
