#include "hosts/x11/pixel_format.h"

#include <bit>
#include <cstring>

namespace noctiva {
namespace {

// The channel's value for each 8-bit level, placed by the mask: its top bits
// when the mask is narrower than 8 bits, the 8 bits repeated when wider. Empty
// when the mask's bits are not one run.
bool ChannelTable(std::uint32_t mask, std::array<std::uint32_t, 256>& table) {
  if (mask == 0) return false;
  const int shift = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  if (bits > 24 || (mask >> shift) != (std::uint32_t{1} << bits) - 1) return false;
  for (std::uint32_t level = 0; level < 256; ++level) {
    std::uint64_t value = 0;
    int have = 0;
    for (; have < bits; have += 8) value = value << 8 | level;
    table[level] = static_cast<std::uint32_t>(value >> (have - bits)) << shift;
  }
  return true;
}

template <int kBytes, bool kLsbFirst>
void WritePixels(const PixelFormat& format, const std::uint32_t* from, int count,
                 std::uint8_t* to) {
  for (int i = 0; i < count; ++i, to += kBytes) {
    const std::uint32_t pixel = format.Pixel(from[i]);
    for (int k = 0; k < kBytes; ++k) {
      to[k] = static_cast<std::uint8_t>(pixel >> (8 * (kLsbFirst ? k : kBytes - 1 - k)));
    }
  }
}

}  // namespace

std::string PixelFormat::Set(const PixelLayout& layout) {
  const std::string unusable =
      "the window's pixels are laid out in a way this program cannot write";
  const int bpp = layout.bitsPerPixel;
  if ((bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) || layout.depth < 1 || layout.depth > bpp ||
      layout.scanlinePad < 8 || layout.scanlinePad % 8 != 0) {
    return unusable;
  }
  const std::uint32_t depthBits =
      layout.depth == 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << layout.depth) - 1;
  const std::uint32_t colours = layout.redMask | layout.greenMask | layout.blueMask;
  if (!ChannelTable(layout.redMask, red_) || !ChannelTable(layout.greenMask, green_) ||
      !ChannelTable(layout.blueMask, blue_) || (colours & ~depthBits) != 0 ||
      std::popcount(colours) != std::popcount(layout.redMask) + std::popcount(layout.greenMask) +
                                    std::popcount(layout.blueMask)) {
    return unusable;
  }
  rest_ = depthBits & ~colours;
  bytes_ = bpp / 8;
  padBytes_ = layout.scanlinePad / 8;
  lsbFirst_ = layout.lsbFirst;
  stageOrder_ = bpp == 32 && layout.lsbFirst == (std::endian::native == std::endian::little) &&
                layout.redMask == 0xFF0000 && layout.greenMask == 0xFF00 && layout.blueMask == 0xFF;
  return {};
}

std::size_t PixelFormat::Stride(int width) const {
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(bytes_);
  const auto pad = static_cast<std::size_t>(padBytes_);
  return (bytes + pad - 1) / pad * pad;
}

void PixelFormat::WriteRow(const std::uint32_t* from, int count, std::uint8_t* to) const {
  if (stageOrder_) {
    // The common case: the stage's pixels as they are, opaque.
    if (rest_ == 0) {
      std::memcpy(to, from, static_cast<std::size_t>(count) * 4);
      return;
    }
    for (int i = 0; i < count; ++i, to += 4) {
      const std::uint32_t pixel = from[i] | rest_;
      std::memcpy(to, &pixel, 4);
    }
    return;
  }
  switch (bytes_ * 2 + (lsbFirst_ ? 1 : 0)) {
    case 2:
    case 3:
      WritePixels<1, true>(*this, from, count, to);
      break;
    case 4:
      WritePixels<2, false>(*this, from, count, to);
      break;
    case 5:
      WritePixels<2, true>(*this, from, count, to);
      break;
    case 6:
      WritePixels<3, false>(*this, from, count, to);
      break;
    case 7:
      WritePixels<3, true>(*this, from, count, to);
      break;
    case 8:
      WritePixels<4, false>(*this, from, count, to);
      break;
    default:
      WritePixels<4, true>(*this, from, count, to);
  }
}

}  // namespace noctiva
