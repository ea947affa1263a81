// One loop of the show's stage drawing, recorded headless from the show itself
// through its observer: every clear of the stage and every picture copy, as
// the trace lists them, for the benchmarks to replay.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "display/bgform.h"

namespace noctiva {

inline constexpr int kLoopTicks = 362;

struct LoopEvent {
  bool clear = false;
  const CatalogueEntry* picture = nullptr;
  int x = 0, y = 0, w = 0, h = 0;
  std::uint32_t rop = 0;
};

class LoopRecorder : public ShowObserver {
 public:
  void OnClear(int surface) override {
    if (surface != 4) events.push_back({.clear = true});
  }
  void OnBlt(const CatalogueEntry* picture, int x, int y, int w, int h,
             std::uint32_t rop) override {
    events.push_back({false, picture, x, y, w, h, rop});
  }
  std::vector<LoopEvent> events;
};

// Plays one loop of `form` (loaded, with no observer of its own) and returns
// what it drew; the form is left at the start of the next loop.
inline std::vector<LoopEvent> RecordLoop(Bgform& form) {
  LoopRecorder recorder;
  form.observer = &recorder;
  for (int i = 0; i < kLoopTicks; ++i) form.Timer1Timer();
  form.observer = nullptr;
  return std::move(recorder.events);
}

}  // namespace noctiva
