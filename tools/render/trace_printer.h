// Prints the show's events in the trace format, one line each.
#pragma once

#include <string>

#include "engine/show_observer.h"

namespace noctiva {

class TracePrinter : public ShowObserver {
 public:
  // A printer that does not print still counts ticks, for a subclass's use.
  explicit TracePrinter(bool printing = true) : printing_(printing) {}

  void OnTick(int scene, int tick) override;
  void OnClear(int surface) override;
  void OnPlace(int placement) override;
  void OnShake(int x1, int y1, int x2, int y2) override;
  void OnBlt(const CatalogueEntry* picture, int x, int y, int w, int h, std::uint32_t rop) override;
  void OnPresent(int x, int y) override;

  // What has been printed so far.
  const std::string& Text() const { return text_; }
  void Clear() { text_.clear(); }

 private:
  void Line(const char* format, ...) __attribute__((format(printf, 2, 3)));

  bool printing_;
  long long ticks_ = 0;
  std::string text_;
};

}  // namespace noctiva
