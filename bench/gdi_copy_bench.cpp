// One loop of the show's stage copies, executed by the project's raster layer
// and by GDI's BitBlt on DIB sections, timed in the same run (a Windows
// program; bench/wine_bench.sh runs it under Wine). The loop is recorded from
// the show itself, headless: every clear of the stage and every copy, as the
// trace lists them. GDI gets only the copies inside the copy contract (a block
// of positive size, clipped to the picture), which it handles in its own way.
//
//   noctiva2-gdi-bench.exe [ROUNDS]
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <tuple>
#include <vector>

#include "bench/loop_recording.h"
#include "hosts/headless/headless_platform.h"
#include "platform/raster.h"

namespace {

using noctiva::kLoopTicks;
using noctiva::LoopEvent;

// A 32-bit top-down DIB section selected into a memory DC of its own.
struct DibSurface {
  DibSurface(int width, int height) : width(width), height(height) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof info.bmiHeader, width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = ::CreateCompatibleDC(nullptr);
    ::SelectObject(dc, bitmap);
    pixels = static_cast<std::uint32_t*>(bits);
  }
  int width, height;
  ::HBITMAP bitmap;
  ::HDC dc;
  std::uint32_t* pixels;
};

// GDI's full code for the operation the raster layer reads from bits 16 to 23.
DWORD GdiRop(std::uint32_t rop) {
  switch ((rop >> 16) & 0xFF) {
    case 0x88:
      return SRCAND;
    case 0x66:
      return SRCINVERT;
    default:
      return SRCCOPY;
  }
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0 /
         static_cast<double>(frequency.QuadPart);
}

template <typename Replay>
double TimeOnce(Replay replay) {
  LARGE_INTEGER start, end;
  QueryPerformanceCounter(&start);
  replay();
  QueryPerformanceCounter(&end);
  return Milliseconds(start, end);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  using namespace noctiva;
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;

  HeadlessPlatform platform(1920, 1080);
  Bgform form(platform);
  form.Load();
  const std::vector<LoopEvent> events = RecordLoop(form);

  // Every picture the loop copies, in the raster layer and as a DIB section.
  struct Source {
    noctiva::HDC raster;
    DibSurface* gdi;
    int width, height;
  };
  std::map<const CatalogueEntry*, Source> sources;
  int copies = 0, outsideContract = 0;
  for (const LoopEvent& event : events) {
    if (event.clear) continue;
    ++copies;
    if (event.w <= 0 || event.h <= 0 || event.picture == nullptr) ++outsideContract;
    if (event.picture == nullptr || sources.count(event.picture) != 0) continue;
    const Picture& picture =
        form.sheets.Lookup(event.picture->sheet, event.picture->name, event.picture->index);
    const PixelView view = DCPixels(picture.dc);
    auto* dib = new DibSurface(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y) {
      std::uint32_t* row = dib->pixels + y * picture.width;
      const std::uint32_t* from = WideRow(view, y, row);
      if (from != row) std::copy_n(from, picture.width, row);
    }
    sources[event.picture] = {picture.dc, dib, picture.width, picture.height};
  }

  DibSurface gdiStage(kStageWidth, kStageHeight);
  // Which events a replay executes: the clears, the copies, or both.
  bool withClears = true, withCopies = true;
  const auto replayRaster = [&] {
    for (const LoopEvent& e : events) {
      if (e.clear ? !withClears : !withCopies) continue;
      if (e.clear) {
        form.ClearSurface(0);
      } else if (e.picture != nullptr) {
        noctiva::BitBlt(form.hdcStage, e.x, e.y, e.w, e.h, sources[e.picture].raster, 0, 0, e.rop);
      }
    }
  };
  const auto replayGdi = [&] {
    for (const LoopEvent& e : events) {
      if (e.clear ? !withClears : !withCopies) continue;
      if (e.clear) {
        PatBlt(gdiStage.dc, 0, 0, kStageWidth, kStageHeight, BLACKNESS);
      } else if (e.picture != nullptr && e.w > 0 && e.h > 0) {
        const Source& source = sources[e.picture];
        ::BitBlt(gdiStage.dc, e.x, e.y, std::min(e.w, source.width), std::min(e.h, source.height),
                 source.gdi->dc, 0, 0, GdiRop(e.rop));
      }
    }
    GdiFlush();
  };

  replayRaster();
  replayGdi();
  const PixelView stage = DCPixels(form.hdcStage);
  long differing = 0;
  for (int y = 0; y < kStageHeight; ++y) {
    for (int x = 0; x < kStageWidth; ++x) {
      if ((stage.At(x, y) ^ gdiStage.pixels[y * kStageWidth + x]) & 0xFFFFFF) ++differing;
    }
  }

  std::printf(
      "one loop of the show: %d ticks, %d copies (%d outside the copy contract, "
      "left out for GDI), %d stage clears\n",
      kLoopTicks, copies, outsideContract, static_cast<int>(events.size()) - copies);
  std::printf("  %-22s %14s %14s %12s\n", "", "raster layer", "GDI BitBlt/DIB", "GDI / raster");
  for (const auto& [name, clears, copying] :
       {std::tuple{"clears and copies", true, true}, std::tuple{"copies alone", false, true},
        std::tuple{"clears alone", true, false}}) {
    withClears = clears;
    withCopies = copying;
    std::vector<double> raster, gdi;
    for (int i = 0; i < rounds; ++i) {
      raster.push_back(TimeOnce(replayRaster));
      gdi.push_back(TimeOnce(replayGdi));
    }
    const double rasterMs = Median(raster), gdiMs = Median(gdi);
    std::printf("  %-22s %11.2f ms %11.2f ms %12.2f\n", name, rasterMs, gdiMs, gdiMs / rasterMs);
  }
  std::printf("  (medians of %d rounds)\n", rounds);
  std::printf("  final stage pixels that differ: %ld of %d\n", differing,
              kStageWidth * kStageHeight);
  return 0;
}
