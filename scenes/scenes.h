// The scripts of the show's 22 scenes, 29 to 50. Each draws one frame of its
// scene from `tick` and ends the scene on its last tick.
#pragma once

#include <cstdint>

#include "engine/show.h"

namespace noctiva {

// Runs the script of `scene`; a number outside 29 to 50 draws nothing.
void RunScene(std::int32_t scene, Show& show);

}  // namespace noctiva
