// Raster operations and picture decoding against the memory bandwidth they need:
// each operation, on grey bitmaps of one byte per pixel as the show's are,
// beside a memcpy (or memset) over the same bytes, measured in the same run.
// bench/run_benchmarks.sh prints the ratios.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "pictures/bmp_decoder.h"
#include "pictures/catalogue.h"
#include "pictures/embedded_file.h"
#include "platform/raster.h"

namespace noctiva {
namespace {

struct Surface {
  HDC dc;
  HBITMAP bitmap;
  Surface(int width, int height, std::uint8_t grey) {
    dc = CreateCompatibleDC(0);
    bitmap = CreateCompatibleBitmap(dc, width, height);
    SelectObject(dc, bitmap);
    const PixelView view = BitmapPixels(bitmap);
    for (int y = 0; y < height; ++y) std::fill_n(view.GreyRow(y), width, grey);
  }
  ~Surface() {
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
};

// The three ways of drawing, each on a large block of its own size.
void BM_Copy_440x480(benchmark::State& state) {
  Surface stage(640, 480, 0), picture(440, 480, 0x42);
  for (auto _ : state) {
    BitBlt(stage.dc, 200, 0, 440, 480, picture.dc, 0, 0, RopCopy);
    benchmark::ClobberMemory();
  }
}
void BM_Pair_141x137(benchmark::State& state) {
  Surface stage(640, 480, 0x80), mask(141, 137, 0xFF), colour(141, 137, 0);
  for (auto _ : state) {
    BitBlt(stage.dc, 340, 200, 141, 137, mask.dc, 0, 0, RopMask);
    BitBlt(stage.dc, 340, 200, 141, 137, colour.dc, 0, 0, RopOverlay);
    benchmark::ClobberMemory();
  }
}
void BM_MaskAlone_50x120(benchmark::State& state) {
  Surface stage(640, 480, 0x80), stamp(50, 120, 0xFF);
  for (auto _ : state) {
    BitBlt(stage.dc, 500, 100, 50, 120, stamp.dc, 0, 0, RopMask);
    benchmark::ClobberMemory();
  }
}

// memcpy over the same bytes, row by row as the stage lays them out.
void MemcpyRows(benchmark::State& state, int width, int height, int passes) {
  std::vector<std::uint8_t> stage(640 * 480), picture(static_cast<std::size_t>(width) * height);
  for (auto _ : state) {
    for (int pass = 0; pass < passes; ++pass) {
      for (int y = 0; y < height; ++y) {
        std::memcpy(&stage[y * 640], &picture[static_cast<std::size_t>(y) * width], width);
      }
    }
    benchmark::ClobberMemory();
  }
}
void BM_Memcpy_440x480(benchmark::State& state) { MemcpyRows(state, 440, 480, 1); }
void BM_Memcpy_141x137x2(benchmark::State& state) { MemcpyRows(state, 141, 137, 2); }
void BM_Memcpy_50x120(benchmark::State& state) { MemcpyRows(state, 50, 120, 1); }

// Decoding every picture into its grey surface, against writing the same
// surfaces with memset.
void BM_DecodeAllPictures(benchmark::State& state) {
  std::vector<std::vector<std::uint8_t>> surfaces;
  std::vector<PixelView> views;
  for (const EmbeddedFile& file : EmbeddedPictureFiles()) {
    BmpInfo info;
    ReadBmpInfo(file.bytes, info);
    surfaces.emplace_back(static_cast<std::size_t>(info.width) * info.height);
    views.push_back({nullptr, info.width, info.height, info.width, surfaces.back().data()});
  }
  for (auto _ : state) {
    std::size_t i = 0;
    for (const EmbeddedFile& file : EmbeddedPictureFiles()) DecodeBmpPixels(file.bytes, views[i++]);
    benchmark::ClobberMemory();
  }
}

void BM_MemsetAllSheets(benchmark::State& state) {
  std::vector<std::vector<std::uint8_t>> surfaces;
  for (const CatalogueEntry& entry : Catalogue()) {
    surfaces.emplace_back(static_cast<std::size_t>(entry.width) * entry.height);
  }
  for (auto _ : state) {
    for (auto& surface : surfaces) std::memset(surface.data(), 0x42, surface.size());
    benchmark::ClobberMemory();
  }
}

BENCHMARK(BM_Copy_440x480);
BENCHMARK(BM_Memcpy_440x480);
BENCHMARK(BM_Pair_141x137);
BENCHMARK(BM_Memcpy_141x137x2);
BENCHMARK(BM_MaskAlone_50x120);
BENCHMARK(BM_Memcpy_50x120);
BENCHMARK(BM_DecodeAllPictures);
BENCHMARK(BM_MemsetAllSheets);

}  // namespace
}  // namespace noctiva
