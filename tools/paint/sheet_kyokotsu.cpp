// The kyokotsu sheet: the ghost of the well, its stages and its landscape.
#include "pictures/catalogue.h"
#include "tools/paint/simple_shapes.h"

namespace noctiva::paint {

void PaintKyokotsuSheet(PictureSet& set) {
  set.Put(Sheet::kyokotsu, "back", kNoIndex, FadedPaper(440, 480, false));
  set.Put(Sheet::kyokotsu, "logo", kNoIndex, BlockStamp(2));
  for (const CatalogueEntry& e : Catalogue()) {
    if (e.sheet != Sheet::kyokotsu || e.role != Role::colour) continue;
    PutEllipsePair(set, e.sheet, e.name, e.index, e.width, e.height, 0.1f);
  }
}

}  // namespace noctiva::paint
