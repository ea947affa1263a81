#include "tools/paint/paper_grain.h"

#include <algorithm>
#include <cmath>

#include "tools/paint/noise.h"

namespace noctiva::paint {

float PaperGrain(float x, float y) {
  float tooth = Fbm(x, y, 3.2f, 2, 4099u) - 0.5f;
  // Fibres in three directions, each a ridge of noise drawn out along its
  // length and gently bent, a pixel thick and some ten long.
  float fibre = 0.0f;
  for (int k = 0; k < 3; ++k) {
    float a = 0.5f + 2.09f * static_cast<float>(k);
    float c = std::cos(a), s = std::sin(a);
    float u = x * c + y * s, v = -x * s + y * c;
    v += 3.0f * ValueNoise(u / 23.0f, v / 23.0f, 7001u + k);
    float n = ValueNoise(u / 11.0f, v / 1.8f, 6007u + k);
    float ridge = 1.0f - std::abs(2.0f * n - 1.0f);
    fibre = std::max(fibre, std::pow(ridge, 5.0f));
  }
  return tooth * 2.4f + fibre * 1.1f - 0.2f;
}

}  // namespace noctiva::paint
