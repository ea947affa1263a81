// Scenes 32 and 33: the mud creature, facing left, crawls out of the landscape
// onto the black margin in a two-frame crawl, dragging a patch of mud, while its
// name slides down, rests and slides up again and a hand rises from the mud on
// the right. The crawl's two frames differ in pieces and in order: on odd ticks
// the head lies under the stretched arms, on even ticks over the bent ones.
#include "scenes/pictures.h"
#include "scenes/scene_scripts.h"

namespace noctiva {

using namespace pictures::dorotabo;

void Scene32(Show& show) {
  const int tick = show.tick;
  show.Place(2);

  show.Copy(back, 640 - 440, 480 / 2 - 240, 440, 480);
  show.Pair(land(1), land(0), 640 - 300, 480 / 2 + 57, 118, 29);
  show.Pair(lleft(1), lleft(0), 640 - 280 - tick * 10, 480 / 2 + 10, 94, 86);
  if (tick % 2 == 1) {
    show.Pair(lleft(7), lleft(6), 640 - 300 - tick * 10, 480 / 2 - 18, 71, 60);
    show.Pair(lleft(5), lleft(4), 640 - 360 - tick * 10, 480 / 2, 140, 80);
  } else {
    show.Pair(lleft(3), lleft(2), 640 - 360 - tick * 10, 480 / 2 - 45, 133, 122);
    show.Pair(lleft(7), lleft(6), 640 - 300 - tick * 10, 480 / 2 - 18, 71, 60);
  }
  show.Pair(land(3), land(2), 640 - 261 - tick * 10, 480 / 2 + 66, 119, 33);
  // The hand's lower edge stays at Y = 340 while it grows; the patch drawn next
  // covers it below Y = 320, so it comes out from behind the mud.
  if (tick > 20) show.Pair(up(3), up(2), 640 - 170, 480 / 2 + 300 - 10 * tick, 80, 10 * tick - 200);
  show.Pair(land(3), land(2), 640 - 217, 480 / 2 + 80, 119, 33);
  // The name comes down, rests from tick 10 to 16, and goes up again.
  if (tick < 11) {
    show.MaskAlone(logo, 640 - 353, 480 / 2 - 354 + tick * 15, 50, 120);
  } else if (tick > 10 && tick < 16) {
    show.MaskAlone(logo, 640 - 353, 480 / 2 - 204, 50, 120);
  } else {
    show.MaskAlone(logo, 640 - 353, 480 / 2 + 36 - tick * 15, 50, 120);
  }

  if (tick == 23) show.EndScene(33);
}

void Scene33(Show& show) {
  const int tick = show.tick;
  show.Place(2);

  show.Copy(back, 640 - 440, 480 / 2 - 240, 440, 480);
  show.Pair(land(1), land(0), 640 - 300, 480 / 2 + 57, 118, 29);
  show.Pair(lleft(1), lleft(0), 640 - 510, 480 / 2 + 10, 94, 86);
  if (tick % 2 == 1) {
    show.Pair(lleft(7), lleft(6), 640 - 530, 480 / 2 - 18, 71, 60);
    show.Pair(lleft(5), lleft(4), 640 - 590, 480 / 2, 140, 80);
  } else {
    show.Pair(lleft(3), lleft(2), 640 - 590, 480 / 2 - 45, 133, 122);
    show.Pair(lleft(7), lleft(6), 640 - 530, 480 / 2 - 18, 71, 60);
  }
  show.Pair(land(3), land(2), 640 - 491, 480 / 2 + 66, 119, 33);
  show.Pair(up(1), up(0), 640 - 165, 480 / 2 + 96 - 10 * tick, 80, 10 * tick);
  show.Pair(up(3), up(2), 640 - 170, 480 / 2 + 70 - 10 * tick, 80, 10 * (tick + 3));
  show.Pair(land(3), land(2), 640 - 217, 480 / 2 + 80, 119, 33);
  show.MaskAlone(logo, 640 - 353, 480 / 2 - 309 - tick * 15, 50, 120);

  if (tick == 4) show.EndScene(34);
}

}  // namespace noctiva
