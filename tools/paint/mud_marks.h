// The mud creature's marks: masses of mud, arms, clawed hands, drips.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/paint/figure.h"

namespace noctiva::paint {

// A lumpy mass of wet mud inside a closed outline: a dark wash with a bled
// rim, a bold broken outline, lumps, wet highlights and drips from its lower edge.
// `drips` scales how many runnels hang from it, `skin` how strongly the wet
// mud's pools, grit and dry-brush light work its surface (less on a face, so
// the eye and maw keep reading).
void MudMass(Paper& paper, const Placement& at, const std::vector<BrushPoint>& outline,
             float darkness, std::uint32_t seed, float drips = 1.0f, float skin = 1.0f);

// An arm of mud along a path from shoulder to wrist; width in design units.
void MudArm(Paper& paper, const Placement& at, const std::vector<BrushPoint>& path, float width,
            std::uint32_t seed);

// A clawed three-fingered hand: fingers point along `angle` (radians, design
// coordinates), spread apart by `spread`, curling by `curl`.
void ClawHand(Paper& paper, const Placement& at, float wrist_x, float wrist_y, float angle,
              float size, float spread, float curl, std::uint32_t seed);

// A patch of wet mud lying on the field: flat dark strokes and a broken
// upper edge; outline in picture coordinates.
void MudPatch(Paper& paper, const std::vector<BrushPoint>& outline, std::uint32_t seed);

// A drip of mud running down from (x, y).
void Drip(Paper& paper, const Placement& at, float x, float y, float length, float width,
          std::uint32_t seed);

}  // namespace noctiva::paint
