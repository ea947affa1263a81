/*
 * Checks a server pixel layout and writes stage rows in it. `Set` turns each colour mask into a
 * channel and records the unclaimed depth bits, bytes per pixel, row padding and byte order. It
 * also notes when a stage pixel can be stored as it is. `WriteRow` then picks a plain copy, a copy
 * ORed with the spare bits, a native 16- or 32-bit store, or byte-by-byte output.
 */
#include "hosts/x11/pixel_format.h"

#include <bit>
#include <cstring>

namespace noctiva {
namespace {

// The channel of a mask: false when its bits are not one run of at most 16.
bool ChannelOf(std::uint32_t mask, int from, PixelFormat::Channel& channel) {
  if (mask == 0) return false;
  const int to = std::countr_zero(mask);
  const int bits = std::popcount(mask);
  // Only one unbroken run passes: 0xF800 shifts down to 0x1F with five bits and passes, while
  // 0x0F0F stays 0x0F0F, which is not 0xFF.
  if (bits > 16 || (mask >> to) != (std::uint32_t{1} << bits) - 1) return false;
  // For red 0xF800 this stores {16, 11, 11}: the stage channel's position, 16 minus the mask
  // width, and the mask's lowest bit.
  channel = {from, 16 - bits, to};
  return true;
}

// A row in the server's byte order where it is this machine's, as 16 or
// 32-bit values. The format is a copy, which the row's bytes cannot alias, so
// that its shifts stay in registers and the loop runs on vectors.
template <typename Value>
void WriteNative(const PixelFormat format, const std::uint32_t* from, int count, std::uint8_t* to) {
  for (int i = 0; i < count; ++i) {
    const auto pixel = static_cast<Value>(format.Pixel(from[i]));
    std::memcpy(to + static_cast<std::size_t>(i) * sizeof(Value), &pixel, sizeof(Value));
  }
}

template <int kBytes, bool kLsbFirst>
void WritePixels(const PixelFormat& format, const std::uint32_t* from, int count,
                 std::uint8_t* to) {
  for (int i = 0; i < count; ++i, to += kBytes) {
    const std::uint32_t pixel = format.Pixel(from[i]);
    for (int k = 0; k < kBytes; ++k) {
      // LSB first puts bits 8k in byte k, and MSB first reverses that, so 0x123456 in three bytes
      // goes out as 12 34 56.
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
  // Shifting 1 by 32 would overflow, so depth 32 takes every bit directly; depth 24 gives
  // 0xFFFFFF.
  const std::uint32_t depthBits =
      layout.depth == 32 ? ~std::uint32_t{0} : (std::uint32_t{1} << layout.depth) - 1;
  const std::uint32_t colours = layout.redMask | layout.greenMask | layout.blueMask;
  // The masks must lie inside the depth, and the popcount sum rules out overlap, because
  // overlapping masks make the union smaller than the sum.
  if (!ChannelOf(layout.redMask, 16, red_) || !ChannelOf(layout.greenMask, 8, green_) ||
      !ChannelOf(layout.blueMask, 0, blue_) || (colours & ~depthBits) != 0 ||
      std::popcount(colours) != std::popcount(layout.redMask) + std::popcount(layout.greenMask) +
                                    std::popcount(layout.blueMask)) {
    return unusable;
  }
  // For example, depth 32 with 8-bit masks leaves 0xFF000000, which the copying path ORs into
  // every pixel.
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
  // With a 32-bit pad, 3 pixels of 3 bytes take 9 bytes, rounded up to 12.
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
  // In native order, 16- and 32-bit pixels are stored a whole value at a time; 3-byte pixels and
  // foreign orders go to the byte writer.
  const bool native = lsbFirst_ == (std::endian::native == std::endian::little);
  if (native && bytes_ == 2) {
    WriteNative<std::uint16_t>(*this, from, count, to);
    return;
  }
  if (native && bytes_ == 4) {
    WriteNative<std::uint32_t>(*this, from, count, to);
    return;
  }
  // The key is bytes times two plus the order bit. One-byte pixels (2 and 3) have no order, and 9
  // means four bytes least significant first.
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
