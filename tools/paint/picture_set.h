// The painted pictures, one per catalogue entry, as palette entries top row first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pictures/catalogue.h"
#include "tools/paint/canvas.h"
#include "tools/paint/paper.h"

namespace noctiva::paint {

struct Picture {
  const CatalogueEntry* entry = nullptr;
  std::vector<std::uint8_t> pixels;
};

class PictureSet {
 public:
  PictureSet();

  // Stores an opaque, background or stamp picture.
  void Put(Sheet sheet, const char* name, int index, std::vector<std::uint8_t> pixels);
  // Stores a sprite pair from a downsampled figure: ink density and coverage.
  // Pixels with coverage of one half or more belong to the figure.
  void PutPair(Sheet sheet, const char* name, int colour_index, const Canvas& ink,
               const Canvas& coverage);

  // Brings a painted sheet down to picture size and stores it as a sprite pair
  // or, for the other roles, as an opaque grey picture.
  void PutPaper(Sheet sheet, const char* name, int index, const Paper& paper);

  const std::vector<Picture>& pictures() const { return pictures_; }
  // Every catalogue entry painted, at its size, and the role's rules kept;
  // on failure names the first broken picture.
  bool Check(std::string& problem) const;

 private:
  Picture& Slot(Sheet sheet, const char* name, int index);
  std::vector<Picture> pictures_;
};

// Paints the three sheets.
void PaintLogoSheet(PictureSet& set);
void PaintDorotaboSheet(PictureSet& set);
void PaintKyokotsuSheet(PictureSet& set);
// The creatures' names, on both creature sheets.
void PaintNameStamps(PictureSet& set);

}  // namespace noctiva::paint
