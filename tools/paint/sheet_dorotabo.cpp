// The dorotabo sheet: the mud creature, its mud and its landscape.
#include "pictures/catalogue.h"
#include "tools/paint/dorotabo.h"
#include "tools/paint/simple_shapes.h"

namespace noctiva::paint {

void PaintDorotaboSheet(PictureSet& set) {
  Paper back(200, 0, 440, 480, 2);
  PaintDorotaboBack(back);
  set.PutPaper(Sheet::dorotabo, "back", kNoIndex, back);
  set.Put(Sheet::dorotabo, "logo", kNoIndex, BlockStamp(3));
  for (const CatalogueEntry& e : Catalogue()) {
    if (e.sheet != Sheet::dorotabo || e.role != Role::colour) continue;
    PutEllipsePair(set, e.sheet, e.name, e.index, e.width, e.height, 0.7f);
  }
}

}  // namespace noctiva::paint
