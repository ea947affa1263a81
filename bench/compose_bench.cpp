// The show's compose step for one loop (every stage clear and picture copy of
// 362 ticks, recorded headless from the show itself), replayed on the bitmaps
// as the program keeps them (one byte per pixel, all greys) and on the same
// bitmaps widened to 32-bit pixels, measured in the same run.
// bench/run_benchmarks.sh prints the ratio.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "bench/loop_recording.h"
#include "hosts/headless/headless_platform.h"
#include "platform/raster.h"

namespace noctiva {
namespace {

// Widens the bitmap selected into `dc`, reached by swapping it out for a moment.
void WidenSelected(HDC dc) {
  const HBITMAP spare = CreateCompatibleBitmap(dc, 1, 1);
  const HBITMAP bitmap = SelectObject(dc, spare);
  WidenBitmap(bitmap);
  SelectObject(dc, bitmap);
  DeleteObject(spare);
}

void ComposeLoop(benchmark::State& state, bool wide) {
  HeadlessPlatform platform(640, 480);
  Bgform form(platform);
  form.Load();
  const std::vector<LoopEvent> events = RecordLoop(form);
  std::map<const CatalogueEntry*, HDC> sources;
  for (const LoopEvent& event : events) {
    if (event.picture == nullptr || sources.count(event.picture) != 0) continue;
    const HDC dc =
        form.sheets.Lookup(event.picture->sheet, event.picture->name, event.picture->index).dc;
    if (wide) WidenSelected(dc);
    sources[event.picture] = dc;
  }
  if (wide) WidenSelected(form.hdcStage);
  for (auto _ : state) {
    for (const LoopEvent& e : events) {
      if (e.clear) {
        form.ClearSurface(0);
      } else if (e.picture != nullptr) {
        BitBlt(form.hdcStage, e.x, e.y, e.w, e.h, sources[e.picture], 0, 0, e.rop);
      }
    }
    benchmark::ClobberMemory();
  }
}

void BM_ComposeLoop_Grey(benchmark::State& state) { ComposeLoop(state, false); }
void BM_ComposeLoop_Wide(benchmark::State& state) { ComposeLoop(state, true); }

BENCHMARK(BM_ComposeLoop_Grey);
BENCHMARK(BM_ComposeLoop_Wide);

}  // namespace
}  // namespace noctiva
