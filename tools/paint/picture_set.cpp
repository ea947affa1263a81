#include "tools/paint/picture_set.h"

#include <algorithm>
#include <stdexcept>

#include "pictures/palette.h"
#include "tools/paint/ink_edge.h"
#include "tools/paint/paper_grain.h"

namespace noctiva::paint {

PictureSet::PictureSet() {
  for (const CatalogueEntry& entry : Catalogue()) pictures_.push_back(Picture{&entry, {}});
}

Picture& PictureSet::Slot(Sheet sheet, const char* name, int index) {
  const CatalogueEntry* entry = FindEntry(sheet, name, index);
  if (entry == nullptr) throw std::logic_error(std::string("no picture ") + name);
  return pictures_[entry - Catalogue().data()];
}

void PictureSet::Put(Sheet sheet, const char* name, int index, std::vector<std::uint8_t> pixels) {
  Slot(sheet, name, index).pixels = std::move(pixels);
}

void PictureSet::PutPair(Sheet sheet, const char* name, int colour_index, const Canvas& ink,
                         const Canvas& coverage) {
  Picture& colour = Slot(sheet, name, colour_index);
  Picture& mask = Slot(sheet, name, colour_index + 1);
  std::size_t n = coverage.v.size();
  colour.pixels.assign(n, kPaletteBlack);
  mask.pixels.assign(n, kPaletteWhite);
  for (std::size_t i = 0; i < n; ++i) {
    if (coverage.v[i] < 0.5f) continue;
    mask.pixels[i] = kPaletteBlack;
    colour.pixels[i] = GreyEntry(ink.v[i]);
  }
}

void PictureSet::PutPaper(Sheet sheet, const char* name, int index, const Paper& paper) {
  const CatalogueEntry* entry = FindEntry(sheet, name, index);
  if (entry != nullptr && entry->role == Role::colour) {
    // A figure's edge pixel takes the ink of the part of it the figure
    // covers, not an average with the bare paper beyond: no pale seam where
    // the figure meets the stage.
    Canvas weighted = paper.ink;
    for (std::size_t i = 0; i < weighted.v.size(); ++i) weighted.v[i] *= paper.cover.v[i];
    Canvas ink = Downsample(weighted, paper.scale);
    Canvas cover = Downsample(paper.cover, paper.scale);
    for (std::size_t i = 0; i < ink.v.size(); ++i)
      if (cover.v[i] > 0.0f) ink.v[i] /= cover.v[i];
    // The mud creature is dark ink through and through, so its contour is
    // too; the ghost's pale robe keeps the soft edge it fades out with.
    if (sheet == Sheet::dorotabo) InkTheEdge(ink, cover);
    PutPair(sheet, name, index, ink, cover);
    return;
  }
  Canvas ink = Downsample(paper.ink, paper.scale);
  std::vector<std::uint8_t> pixels(ink.v.size());
  bool landscape = entry != nullptr && entry->role == Role::background;
  for (int y = 0; y < ink.height; ++y) {
    for (int x = 0; x < ink.width; ++x) {
      float d = ink.At(x, y);
      // A landscape's wide washes would come down to flat bands of grey with
      // clean contours between them; the paper's tooth and fibres move each
      // contour a pixel or two this way and that, so the steps fray the way
      // ink sinks into paper. The grain shows where a wash lies, not on the
      // bare paper's even tone (where it would only cost size) nor in the
      // solid black.
      if (landscape) {
        float t = std::clamp((d - 0.12f) / 0.13f, 0.0f, 1.0f);
        d += PaperGrain(static_cast<float>(x), static_cast<float>(y)) / 15.0f * t * t *
             (3.0f - 2.0f * t) * std::clamp((1.0f - d) * 5.0f, 0.0f, 1.0f);
      }
      pixels[static_cast<std::size_t>(y) * ink.width + x] = GreyEntry(d);
    }
  }
  Put(sheet, name, index, std::move(pixels));
}

bool PictureSet::Check(std::string& problem) const {
  for (const Picture& picture : pictures_) {
    const CatalogueEntry& e = *picture.entry;
    problem = PictureFilePath(e) + ": ";
    if (picture.pixels.size() != static_cast<std::size_t>(e.width) * e.height) {
      problem += "not painted at its size";
      return false;
    }
    for (std::uint8_t p : picture.pixels) {
      if (!IsAllowedPaletteIndex(p)) {
        problem += "palette entry outside the grey set";
        return false;
      }
      if (e.role == Role::mask && p != kPaletteWhite && p != kPaletteBlack) {
        problem += "mask not pure black and white";
        return false;
      }
    }
    if (e.role == Role::colour) {
      const std::vector<std::uint8_t>& mask = pictures_[PairPartner(e) - Catalogue().data()].pixels;
      for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == kPaletteWhite && picture.pixels[i] != kPaletteBlack) {
          problem += "colour not black where its mask is white";
          return false;
        }
      }
    }
  }
  problem.clear();
  return true;
}

}  // namespace noctiva::paint
