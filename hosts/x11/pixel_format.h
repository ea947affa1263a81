// The pixels of a true-colour window as the X server takes them in an image,
// and the stage's 0x00RRGGBB pixels written that way. Each channel keeps its
// top bits where the window has fewer than 8 (as the server itself reduces a
// colour), and repeats its bits where it has more (so white stays white at 10
// bits); the bits outside the colours (a 32-bit window's alpha) are all set,
// so the pixels are opaque; bytes go in the server's order.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace noctiva {

// What the server says about a window's pixels: its visual's colour masks,
// its depth, and the image format of that depth.
struct PixelLayout {
  std::uint32_t redMask = 0;
  std::uint32_t greenMask = 0;
  std::uint32_t blueMask = 0;
  int depth = 0;
  int bitsPerPixel = 0;
  int scanlinePad = 0;  // in bits
  bool lsbFirst = true;
};

class PixelFormat {
 public:
  // Takes the layout. Returns an empty string, or why this program cannot
  // write such pixels (a phrase for a one-line message).
  std::string Set(const PixelLayout& layout);

  int bytesPerPixel() const { return bytes_; }
  // The bits of the window's widest channel.
  int widestChannel() const { return 16 - std::min({red_.cut, green_.cut, blue_.cut}); }
  // Bytes from one row of `width` pixels to the next in an image.
  std::size_t Stride(int width) const;
  // One stage pixel as the window's pixel value.
  std::uint32_t Pixel(std::uint32_t rgb) const {
    return red_.Of(rgb) | green_.Of(rgb) | blue_.Of(rgb) | rest_;
  }

  // Where one channel's 8 bits of a stage pixel go in the window's pixel: the
  // 8 bits twice over, cut to the channel's width (its top bits, or its bits
  // and then their top bits again), put in place. Plain shifts, so that a
  // row's loop runs on vectors.
  struct Channel {
    int from = 0;  // where the 8 bits lie in the stage pixel
    int cut = 0;   // 16 less the channel's width
    int to = 0;    // where the channel lies in the window's pixel
    std::uint32_t Of(std::uint32_t rgb) const {
      const std::uint32_t level = (rgb >> from) & 0xFF;
      return ((level << 8 | level) >> cut) << to;
    }
  };
  // Writes `count` stage pixels as the window's, `bytesPerPixel()` bytes each.
  void WriteRow(const std::uint32_t* from, int count, std::uint8_t* to) const;

 private:
  Channel red_, green_, blue_;
  std::uint32_t rest_ = 0;  // the bits of the depth outside the colours
  int bytes_ = 4;
  int padBytes_ = 4;
  bool lsbFirst_ = true;
  // The stage's own pixels, 32 bits with 8 per channel, least significant byte first.
  bool stageOrder_ = true;
};

}  // namespace noctiva
