// The black behind the stage: one small black buffer, stretched over each
// output by a viewport. A software renderer (pixman) turns the stretch into a
// fixed-point transform, and a stretch by an arbitrary factor lost so much
// there that a stripe of the desktop showed along the far edge of wide
// outputs. Stretched by a power of two, from a part of the buffer that stays
// clear of its edges, the transform and its inverse are exact.
#pragma once

namespace noctiva {

// The buffer's side in pixels: 64 x 64 x 4 bytes, shared by every output.
inline constexpr int kBlackTileSide = 64;

// The part of the tile, from `kBlackTileInset256` on, that stretches to
// `destination` device pixels, in 256ths of a pixel (as wl_fixed_t counts):
// destination / 2^n for the smallest n that fits the tile's inner part,
// so that the stretch is 2^n exactly wherever the destination allows it.
int BlackTileSource256(int destination);

// Where the stretched part begins: half a pixel in, so that filtering at the
// edges never reaches past the buffer.
inline constexpr int kBlackTileInset256 = 128;

}  // namespace noctiva
