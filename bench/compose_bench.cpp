// The show's compose step for one loop (every stage clear and picture copy of
// 362 ticks, recorded headless from the show itself), replayed on the bitmaps
// as the program keeps them (one byte per pixel, all greys) and on the same
// bitmaps widened to 32-bit pixels, measured in the same run.
// bench/run_benchmarks.sh prints the ratio.
#include <benchmark/benchmark.h>

#include <map>
#include <vector>

#include "display/bgform.h"
#include "hosts/headless/headless_platform.h"
#include "platform/raster.h"

namespace noctiva {
namespace {

constexpr int kLoopTicks = 362;

struct Event {
  bool clear = false;
  const CatalogueEntry* picture = nullptr;
  int x = 0, y = 0, w = 0, h = 0;
  std::uint32_t rop = 0;
};

class Recorder : public ShowObserver {
 public:
  void OnClear(int surface) override {
    if (surface != 4) events.push_back({.clear = true});
  }
  void OnBlt(const CatalogueEntry* picture, int x, int y, int w, int h,
             std::uint32_t rop) override {
    events.push_back({false, picture, x, y, w, h, rop});
  }
  std::vector<Event> events;
};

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
  Recorder recorder;
  Bgform form(platform, &recorder);
  form.Load();
  for (int i = 0; i < kLoopTicks; ++i) form.Timer1Timer();
  form.observer = nullptr;
  std::map<const CatalogueEntry*, HDC> sources;
  for (const Event& event : recorder.events) {
    if (event.picture == nullptr || sources.count(event.picture) != 0) continue;
    const HDC dc =
        form.sheets.Lookup(event.picture->sheet, event.picture->name, event.picture->index).dc;
    if (wide) WidenSelected(dc);
    sources[event.picture] = dc;
  }
  if (wide) WidenSelected(form.hdcStage);
  for (auto _ : state) {
    for (const Event& e : recorder.events) {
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
