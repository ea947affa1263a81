// The kyokotsu sheet: the ghost of the well, its stages and its landscape.
#include "pictures/catalogue.h"
#include "tools/paint/kyokotsu.h"

namespace noctiva::paint {

void PaintKyokotsuSheet(PictureSet& set) {
  Paper back(0, 0, 440, 480, 2);
  PaintKyokotsuBack(back);
  set.PutPaper(Sheet::kyokotsu, "back", kNoIndex, back);
  PaintGhost(set);
}

}  // namespace noctiva::paint
