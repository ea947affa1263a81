// Painting the kyokotsu sheet: the well scene and the ghost in its poses.
#pragma once

#include "tools/paint/figure.h"
#include "tools/paint/paper.h"
#include "tools/paint/picture_set.h"

namespace noctiva::paint {

// The well scene on a 440 x 480 sheet copied to stage (0, 6).
void PaintKyokotsuBack(Paper& paper);

// The ghost whole, turning, edge-on, rising, and as the small falling wisp.
void PaintGhost(PictureSet& set);

}  // namespace noctiva::paint
