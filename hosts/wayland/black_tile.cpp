#include "hosts/wayland/black_tile.h"

namespace noctiva {

int BlackTileSource256(int destination) {
  // The inner part: the tile less half a pixel at each edge.
  constexpr int kRoom256 = kBlackTileSide * 256 - 2 * kBlackTileInset256;
  if (destination <= 0) return kRoom256;
  // destination * 256 / 2^n, exact while n <= 8 (wl_fixed_t has 8 bits of
  // fraction); a destination too large for that takes the whole room.
  for (int n = 0; n <= 8; ++n) {
    const long source256 = (static_cast<long>(destination) << 8) >> n;
    if (source256 <= kRoom256) return static_cast<int>(source256);
  }
  return kRoom256;
}

}  // namespace noctiva
