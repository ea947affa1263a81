// A 640 x 480 RGB stage for review images, with the three copy operations the
// show uses, so sprites can be judged the way the scenes put them together.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/paint/picture_set.h"

namespace noctiva::paint {

class Stage {
 public:
  Stage(int width = 640, int height = 480, std::uint32_t fill = 0);

  // Copies of the picture's top-left w x h pixels (all of it when w, h are
  // left out), as the scenes make them.
  void Copy(const Picture& p, int x, int y, int w = 1 << 20, int h = 1 << 20);     // as it is
  void Mask(const Picture& p, int x, int y, int w = 1 << 20, int h = 1 << 20);     // AND
  void Overlay(const Picture& p, int x, int y, int w = 1 << 20, int h = 1 << 20);  // OR
  // A sprite pair: mask first, then colour.
  void Pair(const Picture& colour, const Picture& mask, int x, int y, int w = 1 << 20,
            int h = 1 << 20);
  // Puts another stage's pixels at (x, y).
  void Paste(const Stage& other, int x, int y);
  void Fill(int x, int y, int w, int h, std::uint32_t rgb);

  // The stage enlarged by a whole factor, each pixel a square block.
  Stage Zoomed(int factor) const;
  // Writes the stage as an 8-bit RGB PNG file, whole or not at all; returns an
  // empty string or what went wrong.
  std::string WritePng(const std::string& path) const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  template <typename Op>
  void Apply(const Picture& p, int x, int y, int w, int h, Op op);
  int width_;
  int height_;
  std::vector<std::uint32_t> rgb_;
};

// Finds a painted picture; throws when the catalogue has no such entry.
const Picture& Find(const PictureSet& set, Sheet sheet, const char* name, int index = kNoIndex);

}  // namespace noctiva::paint
