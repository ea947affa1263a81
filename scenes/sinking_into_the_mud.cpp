// Scenes 36 and 37: the mud creature sinks back into the trembling mud, first in
// its fully risen picture, then as its head with one arm raised, until only the
// landscape and the three patches of mud are left.
#include "scenes/pictures.h"
#include "scenes/scene_scripts.h"

namespace noctiva {

using namespace pictures::dorotabo;

void Scene36(Show& show) {
  const int tick = show.tick;
  show.Place(2);
  show.DrawJitter();
  const int shakeX1 = show.shakeX1, shakeY1 = show.shakeY1;
  const int shakeX2 = show.shakeX2, shakeY2 = show.shakeY2;

  show.Copy(back, 640 - 440, 480 / 2 - 240, 440, 480);
  show.Pair(land(1), land(0), 640 - 300 + shakeX2, 480 / 2 + 57 + shakeY2, 118, 29);
  show.Pair(up(9), up(8), 640 - 300, 480 / 2 + 70 - 130 + 10 * tick, 141, 10 * (13 - tick));
  show.Pair(land(3), land(2), 640 - 261 + shakeX1, 480 / 2 + 66 + shakeY1, 119, 33);
  show.Pair(land(3), land(2), 640 - 217, 480 / 2 + 80, 119, 33);

  if (tick == 3) show.EndScene(37);
}

void Scene37(Show& show) {
  const int tick = show.tick;
  show.Place(2);
  show.DrawJitter();
  const int shakeX1 = show.shakeX1, shakeY1 = show.shakeY1;
  const int shakeX2 = show.shakeX2, shakeY2 = show.shakeY2;

  show.Copy(back, 640 - 440, 480 / 2 - 240, 440, 480);
  show.Pair(land(1), land(0), 640 - 300 + shakeX2, 480 / 2 + 57 + shakeY2, 118, 29);
  if (tick < 10) show.Pair(up(7), up(6), 640 - 240, 480 / 2 - 30 + 10 * tick, 80, 10 * (10 - tick));
  show.Pair(land(3), land(2), 640 - 261 + shakeX1, 480 / 2 + 66 + shakeY1, 119, 33);
  show.Pair(land(3), land(2), 640 - 217, 480 / 2 + 80, 119, 33);

  if (tick == 15) show.EndScene(38);
}

}  // namespace noctiva
