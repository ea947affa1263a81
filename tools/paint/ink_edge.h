// The contour of a sprite pair in the figure's own ink.
#pragma once

#include "tools/paint/canvas.h"

namespace noctiva::paint {

// A pair has no alpha: what lies on the mask's edge shows on any background,
// the black margin as much as the paper. The thin, pale fringe a wash leaves
// where it runs out would stand round the figure as a light halo, so the
// figure's outermost pixels (coverage of one half or more beside a pixel
// below it) take at least the ink of the figure just inside them, a shade
// darker, the way a brush contour closes a shape; the pixels one further in
// meet them half way. `ink` and `coverage` are at picture size.
void InkTheEdge(Canvas& ink, const Canvas& coverage);

}  // namespace noctiva::paint
