/*
 * Composes review images on a buffer of RGB words. Pictures of palette indices are drawn into it
 * through one clipped loop with a per-pixel rule: replace, AND or OR. Whole stages can be pasted
 * in and rectangles filled, and the result enlarged or saved as PNG. A sprite is drawn by ANDing
 * its mask and then ORing its colour over it. Find maps a catalogue entry to the painted picture
 * at the same position.
 */
#include "tools/paint/stage.h"

#include <algorithm>
#include <stdexcept>

#include "pictures/palette.h"
#include "tools/common/png_file.h"

namespace noctiva::paint {

Stage::Stage(int width, int height, std::uint32_t fill)
    : width_(width), height_(height), rgb_(static_cast<std::size_t>(width) * height, fill) {}

template <typename Op>
void Stage::Apply(const Picture& p, int x, int y, int w, int h, Op op) {
  const CatalogueEntry& e = *p.entry;
  // The loops stop at the smaller of the picture's size and w x h, so the large defaults mean the
  // whole picture. Pixels that fall off the stage are skipped one at a time, so negative x and y
  // work.
  for (int j = 0; j < std::min(e.height, h); ++j) {
    int sy = y + j;
    if (sy < 0 || sy >= height_) continue;
    for (int i = 0; i < std::min(e.width, w); ++i) {
      int sx = x + i;
      if (sx < 0 || sx >= width_) continue;
      std::uint32_t& d = rgb_[static_cast<std::size_t>(sy) * width_ + sx];
      d = op(d, kPalette[p.pixels[static_cast<std::size_t>(j) * e.width + i]]);
    }
  }
}

void Stage::Copy(const Picture& p, int x, int y, int w, int h) {
  Apply(p, x, y, w, h, [](std::uint32_t, std::uint32_t s) { return s; });
}
void Stage::Mask(const Picture& p, int x, int y, int w, int h) {
  Apply(p, x, y, w, h, [](std::uint32_t d, std::uint32_t s) { return d & s; });
}
void Stage::Overlay(const Picture& p, int x, int y, int w, int h) {
  Apply(p, x, y, w, h, [](std::uint32_t d, std::uint32_t s) { return d | s; });
}
void Stage::Pair(const Picture& colour, const Picture& mask, int x, int y, int w, int h) {
  // Order matters: the AND first clears the stage wherever the mask's bits are zero, so the OR
  // that follows shows the colour there instead of mixing it with the background.
  Mask(mask, x, y, w, h);
  Overlay(colour, x, y, w, h);
}

void Stage::Paste(const Stage& other, int x, int y) {
  for (int j = 0; j < other.height_; ++j)
    for (int i = 0; i < other.width_; ++i)
      if (x + i >= 0 && x + i < width_ && y + j >= 0 && y + j < height_)
        rgb_[static_cast<std::size_t>(y + j) * width_ + x + i] =
            other.rgb_[static_cast<std::size_t>(j) * other.width_ + i];
}

void Stage::Fill(int x, int y, int w, int h, std::uint32_t rgb) {
  for (int j = std::max(y, 0); j < std::min(y + h, height_); ++j)
    for (int i = std::max(x, 0); i < std::min(x + w, width_); ++i)
      rgb_[static_cast<std::size_t>(j) * width_ + i] = rgb;
}

Stage Stage::Zoomed(int factor) const {
  Stage out(width_ * factor, height_ * factor);
  for (int y = 0; y < out.height_; ++y)
    for (int x = 0; x < out.width_; ++x)
      out.rgb_[static_cast<std::size_t>(y) * out.width_ + x] =
          rgb_[static_cast<std::size_t>(y / factor) * width_ + x / factor];
  return out;
}

std::string Stage::WritePng(const std::string& path) const {
  std::string error = WritePngFile(path, rgb_.data(), width_, height_, width_);
  return error.empty() ? error : "cannot write " + error;
}

const Picture& Find(const PictureSet& set, Sheet sheet, const char* name, int index) {
  const CatalogueEntry* e = FindEntry(sheet, name, index);
  if (e == nullptr) throw std::logic_error(std::string("no picture ") + name);
  // The picture set is indexed in catalogue order, so an entry's offset within the catalogue is
  // its picture's index.
  return set.pictures()[e - Catalogue().data()];
}

}  // namespace noctiva::paint
