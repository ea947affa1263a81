// Scenes 34 and 35: the mud creature lies still at the left with its head turned
// back to the right while the hand waves above the mud; then, facing right, it
// crawls back at 20 pixels a tick and the hand sinks away.
#include "scenes/pictures.h"
#include "scenes/scene_scripts.h"

namespace noctiva {

using namespace pictures::dorotabo;

void Scene34(Show& show) {
  const int tick = show.tick;
  show.Place(2);

  show.Copy(back, 640 - 440, 480 / 2 - 240, 440, 480);
  show.Pair(land(1), land(0), 640 - 300, 480 / 2 + 57, 118, 29);
  show.Pair(lleft(1), lleft(0), 640 - 510, 480 / 2 + 10, 94, 86);
  show.Pair(lleft(3), lleft(2), 640 - 590, 480 / 2 - 45, 133, 122);
  show.Pair(right(7), right(6), 640 - 530, 480 / 2 - 18, 71, 60);
  show.Pair(land(3), land(2), 640 - 491, 480 / 2 + 66, 119, 33);
  show.Pair(up(1), up(0), 640 - 165, 480 / 2 + 56, 80, 40);
  if (tick % 2 == 1) {
    show.Pair(up(3), up(2), 640 - 170, 480 / 2 + 30, 80, 70);
  } else {
    show.Pair(up(5), up(4), 640 - 180, 480 / 2 + 25, 80, 70);
  }
  show.Pair(land(3), land(2), 640 - 217, 480 / 2 + 80, 119, 33);

  if (tick == 5) show.EndScene(35);
}

void Scene35(Show& show) {
  const int tick = show.tick;
  show.Place(2);

  show.Copy(back, 640 - 440, 480 / 2 - 240, 440, 480);
  show.Pair(land(1), land(0), 640 - 300, 480 / 2 + 57, 118, 29);
  show.Pair(right(1), right(0), 640 - 460 + tick * 20, 480 / 2 + 10, 94, 86);
  if (tick % 2 == 1) {
    show.Pair(right(7), right(6), 640 - 400 + tick * 20, 480 / 2 - 18, 71, 60);
    show.Pair(right(5), right(4), 640 - 430 + tick * 20, 480 / 2, 140, 80);
  } else {
    show.Pair(right(3), right(2), 640 - 430 + tick * 20, 480 / 2 - 45, 133, 122);
    show.Pair(right(7), right(6), 640 - 400 + tick * 20, 480 / 2 - 18, 71, 60);
  }
  show.Pair(land(3), land(2), 640 - 491 + tick * 20, 480 / 2 + 66, 119, 33);
  // 10 rows of the hand on tick 1, none from tick 2 on: a height of 0 or less
  // draws nothing.
  show.Pair(up(3), up(2), 640 - 170, 480 / 2 + 80 - 10 * tick, 80, 20 - 10 * tick);
  show.Pair(land(3), land(2), 640 - 217, 480 / 2 + 80, 119, 33);

  if (tick == 11) show.EndScene(36);
}

}  // namespace noctiva
