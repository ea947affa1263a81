// Ink washes: a shape laid in dilute ink that bleeds outwards, dries with a
// ragged, darker rim and settles unevenly in the paper's grain.
#pragma once

#include <cstdint>

#include "tools/paint/paper.h"

namespace noctiva::paint {

struct WashStyle {
  float ink = 0.35f;           // density of the body of the wash
  float bleed = 2.0f;          // how far the edge softens, world units
  float rag = 0.35f;           // how ragged the edge is (0: follows the shape)
  float rag_scale = 5.0f;      // size of the edge's ragged bays and tongues, world units
  float rim = 0.8f;            // extra density along the drying edge
  float mottle = 0.25f;        // unevenness inside, in large soft clumps
  float mottle_scale = 14.0f;  // world units
  bool covers = true;
  std::uint32_t seed = 1;
};

// Lays a wash over `shape` (a coverage canvas made by Shape on this paper).
void Wash(Paper& paper, const Canvas& shape, const WashStyle& style);

}  // namespace noctiva::paint
