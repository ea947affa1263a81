#include "hosts/wayland/device_scale.h"

#include <numeric>

namespace noctiva {

DeviceScale ScaleFrom120ths(int n) {
  if (n <= 0) return {};
  const int common = std::gcd(n, 120);
  return {n / common, 120 / common};
}

DeviceScale ScaleFromSizes(int devicePx, int logicalPx) {
  if (devicePx <= 0 || logicalPx <= 0) return {};
  // 120 x devicePx / logicalPx to the nearest whole number, in whole numbers.
  const long long n = (240LL * devicePx + logicalPx) / (2LL * logicalPx);
  return ScaleFrom120ths(static_cast<int>(n));
}

}  // namespace noctiva
