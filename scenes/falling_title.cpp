// Scenes 47 to 50: on a black, centred stage the four title panels of the
// dripping style drop in one after another and come to rest in a row while the
// lying sliver glides right and then back left, always sinking a little, and
// the art credit slides down at the right; then the panels fall out of the
// stage's lower edge, the credit slides up, and after four black frames the
// show starts again with scene 29. The panels move 480/60 + 8 = 16 pixels a tick.
#include "scenes/pictures.h"
#include "scenes/scene_scripts.h"

namespace noctiva {

using namespace pictures;

void Scene47(Show& show) {
  const int tick = show.tick;
  if (tick == 1) show.ClearSurface(4);
  show.Place(1);

  if (tick > 1)
    show.Copy(logo::logoa(0), 640 / 8 - 70, (480 / 60 + 8) * (tick - 1) - 160, 140, 160);
  if (tick > 11) {
    show.Copy(logo::logoa(1), 3 * 640 / 8 - 70, (480 / 60 + 8) * (tick - 11) - 160, 140, 160);
  }
  show.Pair(kyokotsu::body(21), kyokotsu::body(20), tick * 16 - 150, 480 / 3 + tick * 2, 115, 14);

  if (tick == 21) show.EndScene(48);
}

void Scene48(Show& show) {
  const int tick = show.tick;
  show.Place(1);

  show.Copy(logo::logoa(0), 640 / 8 - 70, 480 / 3, 140, 160);
  show.Copy(logo::logoa(2), 5 * 640 / 8 - 70, (480 / 60 + 8) * tick - 160, 140, 160);
  if (tick < 11) {
    show.Copy(logo::logoa(1), 3 * 640 / 8 - 70, (480 / 60 + 8) * (tick + 10) - 160, 140, 160);
  } else {
    show.Copy(logo::logoa(1), 3 * 640 / 8 - 70, 480 / 3, 140, 160);
    show.Copy(logo::logoa(3), 7 * 640 / 8 - 70, (480 / 60 + 8) * (tick - 10) - 160, 140, 160);
  }
  show.Pair(kyokotsu::body(21), kyokotsu::body(20), tick * 16 - 150 + 336, 480 / 3 + 2 * tick + 40,
            115, 14);

  if (tick == 20) show.EndScene(49);
}

void Scene49(Show& show) {
  const int tick = show.tick;
  show.Place(1);

  show.Copy(logo::logoa(0), 640 / 8 - 70, 480 / 3, 140, 160);
  show.Copy(logo::logoa(1), 3 * 640 / 8 - 70, 480 / 3, 140, 160);
  show.Copy(logo::logoa(2), 5 * 640 / 8 - 70, 480 / 3, 140, 160);
  if (tick < 11) {
    show.Copy(logo::logoa(3), 7 * 640 / 8 - 70, (480 / 60 + 8) * (tick + 10) - 160, 140, 160);
  } else {
    show.Copy(logo::logoa(3), 7 * 640 / 8 - 70, 480 / 3, 140, 160);
  }
  show.Pair(kyokotsu::body(21), kyokotsu::body(20), 7 * 640 / 8 - tick * (3 * 640 / 160) - 50,
            480 / 3 + 2 * tick + 80, 115, 14);
  show.Copy(logo::artmark, 640 - 169, tick * 5 - 30, 169, 29);

  if (tick == 20) show.EndScene(50);
}

void Scene50(Show& show) {
  const int tick = show.tick;
  show.Place(1);

  show.Copy(logo::logoa(0), 640 / 8 - 70, (480 / 60 + 8) * tick + 480 / 3, 140, 160);
  if (tick > 10) {
    show.Copy(logo::logoa(1), 3 * 640 / 8 - 70, (480 / 60 + 8) * (tick - 10) + 480 / 3, 140, 160);
  } else {
    show.Copy(logo::logoa(1), 3 * 640 / 8 - 70, 480 / 3, 140, 160);
  }
  if (tick > 20) {
    show.Copy(logo::logoa(2), 5 * 640 / 8 - 70, (480 / 60 + 8) * (tick - 20) + 480 / 3, 140, 160);
  } else {
    show.Copy(logo::logoa(2), 5 * 640 / 8 - 70, 480 / 3, 140, 160);
  }
  // The credit always lies under the last panel, rising or at rest.
  if (tick > 30) {
    show.Copy(logo::artmark, 640 - 169, 70 - (tick - 30) * 5, 169, 29);
    show.Copy(logo::logoa(3), 7 * 640 / 8 - 70, (480 / 60 + 8) * (tick - 30) + 480 / 3, 140, 160);
  } else {
    show.Copy(logo::artmark, 640 - 169, 70, 169, 29);
    show.Copy(logo::logoa(3), 7 * 640 / 8 - 70, 480 / 3, 140, 160);
  }
  show.Pair(kyokotsu::body(21), kyokotsu::body(20),
            7 * 640 / 8 - (tick + 20) * (3 * 640 / 160) - 50, 480 / 3 + 2 * tick + 120, 115, 14);

  // The scene ends once a panel leaving at tick 32 would have passed the stage's
  // lower edge: a position test in doubles, first true at tick 53.
  if ((480.0 / 60 + 8) * (tick - 32) + 480.0 / 3 > 480) show.EndScene(29);
}

}  // namespace noctiva
