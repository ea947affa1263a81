// The random jitter of the trembling scenes. The generator has a fixed seed and
// is never seeded from the clock, so every run shows the same sequence.
#pragma once

#include <cstdint>
#include <random>

namespace noctiva {

class Jitter {
 public:
  // A uniform value in [0, 1) in single precision: a multiple of 2^-24, so that
  // it is exact and never rounds up to 1.
  float NextUniform();
  // floor(9r - 4): one of -4 .. 4.
  std::int32_t NextX();
  // floor(5r - 2): one of -2 .. 2.
  std::int32_t NextY();

 private:
  std::mt19937 generator_{0x4E6F6374u};
};

}  // namespace noctiva
