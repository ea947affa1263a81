#include <gtest/gtest.h>

#include <bit>

#include "hosts/wayland/black_tile.h"

namespace noctiva {
namespace {

constexpr int kRoom256 = kBlackTileSide * 256 - 2 * kBlackTileInset256;

// Every output up to 16128 units wide stretches the tile's inner part by a
// power of two exactly, from as much of it as that allows; wider ones take it
// all. Sizes of real outputs are among them.
TEST(WaylandBlackTile, StretchedByAPowerOfTwoFromInsideTheTile) {
  for (int destination = 1; destination <= 16128; ++destination) {
    const int source = BlackTileSource256(destination);
    ASSERT_GT(source, 0) << destination;
    ASSERT_LE(source, kRoom256) << destination;
    const long stretch = (static_cast<long>(destination) << 8) / source;
    ASSERT_EQ(stretch * source, static_cast<long>(destination) << 8) << destination;
    ASSERT_TRUE(std::has_single_bit(static_cast<unsigned long>(stretch))) << destination;
    // No smaller stretch fits: the source is not needlessly small.
    if (stretch > 1) {
      ASSERT_GT(source * 2, kRoom256) << destination;
    }
  }
  for (const int wide : {16129, 30000, 1 << 20}) EXPECT_EQ(BlackTileSource256(wide), kRoom256);
  EXPECT_EQ(BlackTileSource256(3840), 60 * 256);
  EXPECT_EQ(BlackTileSource256(1080), 33 * 256 + 192);
}

}  // namespace
}  // namespace noctiva
