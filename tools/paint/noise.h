// Deterministic noise in world coordinates, so that two pictures painted over
// the same place on the stage get the same texture there.
#pragma once

#include <cstdint>

namespace noctiva::paint {

// A value in [0, 1) fixed by the integer inputs.
float Hash(std::int32_t x, std::int32_t y, std::uint32_t seed);
// Smooth value noise in [0, 1) with features about one unit apart.
float ValueNoise(float x, float y, std::uint32_t seed);
// Sum of octaves of value noise, in [0, 1), features about `scale` units apart.
float Fbm(float x, float y, float scale, int octaves, std::uint32_t seed);

// A small deterministic generator for hand-made lists of marks.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  float Next();  // [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

 private:
  std::uint64_t state_;
};

}  // namespace noctiva::paint
