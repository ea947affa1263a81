// A float ink-density canvas: 0 is bare paper, 1 is the blackest ink. Pictures
// are painted here and turned into palette entries only at the very end.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace noctiva::paint {

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<float> v;

  Canvas() = default;
  Canvas(int w, int h, float fill = 0.0f)
      : width(w), height(h), v(static_cast<std::size_t>(w) * h, fill) {}

  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
  float& At(int x, int y) { return v[static_cast<std::size_t>(y) * width + x]; }
  float At(int x, int y) const { return v[static_cast<std::size_t>(y) * width + x]; }
  // Reads with coordinates clamped to the edge.
  float Clamped(int x, int y) const {
    return At(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
  }
  // Ink laid over ink: each layer lets through part of the light the last one left.
  void Deposit(int x, int y, float amount) {
    if (!Inside(x, y) || amount <= 0.0f) return;
    float& d = At(x, y);
    d = 1.0f - (1.0f - d) * (1.0f - std::min(amount, 1.0f));
  }
  // Moves the value towards target by amount (0..1).
  void Blend(int x, int y, float target, float amount) {
    if (!Inside(x, y) || amount <= 0.0f) return;
    float& d = At(x, y);
    d += (target - d) * std::min(amount, 1.0f);
  }
};

// Averages factor x factor blocks: the way supersampled painting comes down to
// picture size.
Canvas Downsample(const Canvas& big, int factor);

// The grey ramp entry (0 black .. 15 white) for an ink density.
std::uint8_t GreyEntry(float ink);

}  // namespace noctiva::paint
