// The dorotabo sheet: the mud creature, its mud and its landscape.
#include <string_view>

#include "pictures/catalogue.h"
#include "tools/paint/dorotabo.h"

namespace noctiva::paint {

void PaintDorotaboSheet(PictureSet& set) {
  Paper back(200, 0, 440, 480, 2);
  PaintDorotaboBack(back);
  set.PutPaper(Sheet::dorotabo, "back", kNoIndex, back);
  PaintCrawl(set);
  PaintRisen(set);
}

}  // namespace noctiva::paint
