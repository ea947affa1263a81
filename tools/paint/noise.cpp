/*
 * Maps integer lattice points and a seed to values in [0, 1), blends them into smooth value noise,
 * and sums octaves of that noise; these results depend only on their arguments. Random instead
 * steps a 64-bit state, so each value depends on the seed and on how many draws came before.
 */
#include "tools/paint/noise.h"

#include <cmath>

namespace noctiva::paint {

float Hash(std::int32_t x, std::int32_t y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                    static_cast<std::uint32_t>(y) * 0xD8163841u ^ seed * 0xCB1AB31Fu;
  h ^= h >> 13;
  h *= 0x5BD1E995u;
  h ^= h >> 15;
  // The top 24 bits of the mixed hash over 2^24, so the largest result is 16777215/16777216, just
  // under 1.
  return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

float ValueNoise(float x, float y, std::uint32_t seed) {
  float fx = std::floor(x), fy = std::floor(y);
  auto ix = static_cast<std::int32_t>(fx), iy = static_cast<std::int32_t>(fy);
  float tx = x - fx, ty = y - fy;
  // Smoothstep fade: the blend has zero slope at each lattice line, so cells join without creases.
  tx = tx * tx * (3.0f - 2.0f * tx);
  ty = ty * ty * (3.0f - 2.0f * ty);
  float a = Hash(ix, iy, seed), b = Hash(ix + 1, iy, seed);
  float c = Hash(ix, iy + 1, seed), d = Hash(ix + 1, iy + 1, seed);
  float top = a + (b - a) * tx;
  float bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float Fbm(float x, float y, float scale, int octaves, std::uint32_t seed) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f;
  float fx = x / scale, fy = y / scale;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * ValueNoise(fx, fy, seed + 101u * i);
    total += weight;
    weight *= 0.5f;
    fx *= 2.03f;
    fy *= 2.03f;
  }
  // Weights 0.5, 0.25, … are divided by their sum, keeping the result in [0, 1) for any octave
  // count above zero.
  return sum / total;
}

float Random::Next() {
  state_ ^= state_ >> 12;
  state_ ^= state_ << 25;
  state_ ^= state_ >> 27;
  return static_cast<float>((state_ * 0x2545F4914F6CDD1Dull) >> 40) * (1.0f / 16777216.0f);
}

}  // namespace noctiva::paint
