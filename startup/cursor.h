// Hiding and showing the mouse pointer over the platform's display counter. Other
// code may have moved the counter, so neither routine assumes its value: each
// calls ShowCursor at least once and until the pointer is in the wanted state.
#pragma once

#include "platform/platform.h"

namespace noctiva {

void HideMouse(Platform& platform);
void ShowMouse(Platform& platform);

}  // namespace noctiva
