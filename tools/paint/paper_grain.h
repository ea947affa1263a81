// The texture of the paper a wash sinks into.
#pragma once

namespace noctiva::paint {

// How much more (positive) or less ink than the wash carries the paper holds
// at picture pixel (x, y), in steps of the sixteen-grey ramp: the tooth of the
// sheet takes a little more or less everywhere, and its long fibres draw ink
// along themselves into fine dark threads. Within about one step, so a flat
// tone stays flat and only the contours between two greys fray.
float PaperGrain(float x, float y);

}  // namespace noctiva::paint
