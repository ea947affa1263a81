/*
 * Turns the generator's output into small random offsets for x and y.
 */
#include "engine/jitter.h"

#include <cmath>

namespace noctiva {

// Keeps the top 24 bits, which a float holds exactly. With a 32-bit generator the result lies in
// [0, 1).
float Jitter::NextUniform() { return static_cast<float>(generator_() >> 8) * 0x1p-24f; }

std::int32_t Jitter::NextX() {
  const float r = NextUniform();
  // With r in [0, 1), floor gives -4 to 4, and NextY likewise gives -2 to 2.
  return static_cast<std::int32_t>(std::floor(9.0f * r - 4.0f));
}

std::int32_t Jitter::NextY() {
  const float r = NextUniform();
  return static_cast<std::int32_t>(std::floor(5.0f * r - 2.0f));
}

}  // namespace noctiva
