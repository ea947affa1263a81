// Painting the dorotabo sheet: its landscape and the mud creature's parts.
#pragma once

#include "tools/paint/figure.h"
#include "tools/paint/paper.h"
#include "tools/paint/picture_set.h"

namespace noctiva::paint {

// The landscape on a 440 x 480 sheet whose left edge is stage X 200.
void PaintDorotaboBack(Paper& paper);

// The crawling figure's parts, facing left and right.
void PaintCrawl(PictureSet& set);
// The risen figure, the hand rising from the mud, and the patches of mud.
void PaintRisen(PictureSet& set);

}  // namespace noctiva::paint
