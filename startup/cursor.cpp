/*
 * Loops ShowCursor until the display counter crosses zero in the wanted direction.
 */
#include "startup/cursor.h"

namespace noctiva {

void HideMouse(Platform& platform) {
  while (platform.ShowCursor(false) >= 0) {
  }
}

void ShowMouse(Platform& platform) {
  while (platform.ShowCursor(true) < 0) {
  }
}

}  // namespace noctiva
