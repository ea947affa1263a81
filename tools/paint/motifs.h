// Small recurring marks of the landscapes, built from brush strokes.
#pragma once

#include <cstdint>

#include "tools/paint/paper.h"

namespace noctiva::paint {

// A tuft of grass: a few tapering blades fanning up from a base point.
void GrassTuft(Paper& paper, float x, float y, float height, int blades, float ink,
               std::uint32_t seed);

// Darkens a strip along one side of the sheet into black, with a ragged
// inner edge: the landscapes fade out towards the stage's margin.
void FadeEdge(Paper& paper, bool left_side, float world_width, std::uint32_t seed);

// The paper: a flat light tone, varied only in large soft clumps.
void PaperTone(Paper& paper, float ink, std::uint32_t seed);

}  // namespace noctiva::paint
