// Scenes 29 to 31: the mud creature rises out of the trembling mud field, stands
// still a moment, then rises further in its larger picture. The two front
// patches of mud tremble with the jitter values; the patch at (423, 320) never
// moves and is drawn last, over everything.
#include "scenes/pictures.h"
#include "scenes/scene_scripts.h"

namespace noctiva {

using namespace pictures::dorotabo;

void Scene29(Show& show) {
  const int tick = show.tick;
  if (tick == 1) show.ClearSurface(4);
  show.Place(2);
  show.DrawJitter();
  const int shakeX1 = show.shakeX1, shakeY1 = show.shakeY1;
  const int shakeX2 = show.shakeX2, shakeY2 = show.shakeY2;

  show.Copy(back, 640 - 440, 480 / 2 - 240, 440, 480);
  show.Pair(land(1), land(0), 640 - 300 + shakeX2, 480 / 2 + 57 + shakeY2, 118, 29);
  // The figure's copy grows 10 rows a tick while its top climbs, so that its
  // lower edge stays at Y = 310 and it seems to come up out of the mud.
  if (tick > 14) show.Pair(up(7), up(6), 640 - 240, 480 / 2 + 210 - 10 * tick, 80, 10 * tick - 140);
  show.Pair(land(3), land(2), 640 - 261 + shakeX1, 480 / 2 + 66 + shakeY1, 119, 33);
  show.Pair(land(3), land(2), 640 - 217, 480 / 2 + 80, 119, 33);

  if (tick == 23) show.EndScene(30);
}

void Scene30(Show& show) {
  const int tick = show.tick;
  show.Place(2);

  show.Copy(back, 640 - 440, 480 / 2 - 240, 440, 480);
  show.Pair(land(1), land(0), 640 - 300, 480 / 2 + 57, 118, 29);
  show.Pair(up(7), up(6), 640 - 240, 480 / 2 - 20, 80, 90);
  show.Pair(land(3), land(2), 640 - 261, 480 / 2 + 66, 119, 33);
  show.Pair(land(3), land(2), 640 - 217, 480 / 2 + 80, 119, 33);

  if (tick == 5) show.EndScene(31);
}

void Scene31(Show& show) {
  const int tick = show.tick;
  show.Place(2);
  show.DrawJitter();
  const int shakeX1 = show.shakeX1, shakeY1 = show.shakeY1;
  const int shakeX2 = show.shakeX2, shakeY2 = show.shakeY2;

  show.Copy(back, 640 - 440, 480 / 2 - 240, 440, 480);
  show.Pair(land(1), land(0), 640 - 300 + shakeX2, 480 / 2 + 57 + shakeY2, 118, 29);
  show.Pair(up(9), up(8), 640 - 300, 480 / 2 - 10 - 10 * tick, 141, 10 * (tick + 8));
  show.Pair(land(3), land(2), 640 - 261 + shakeX1, 480 / 2 + 66 + shakeY1, 119, 33);
  show.Pair(land(3), land(2), 640 - 217, 480 / 2 + 80, 119, 33);

  if (tick == 3) show.EndScene(32);
}

}  // namespace noctiva
