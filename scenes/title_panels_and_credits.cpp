// Scenes 38 to 41: on a black, centred stage the four title panels spread from
// the middle into a row, the producer credit and the address banner slide in
// from the sides, rest, and slide out again, and the mud creature's head peeks
// over the stage's lower edge and sinks back.
#include <cmath>

#include "scenes/pictures.h"
#include "scenes/scene_scripts.h"

namespace noctiva {

using namespace pictures;

namespace {

// The nearest whole number, an exact half going to the even neighbour: what
// nearbyint gives under the default rounding mode, which the show never changes.
int Nearest(double value) { return static_cast<int>(std::nearbyint(value)); }

// The finished row of panels, as scenes 39 to 41 draw it.
void DrawPanelRow(Show& show) {
  show.Copy(logo::logob(3), 7 * 640 / 8 - 70, 480 / 3, 140, 160);
  show.Copy(logo::logob(2), 5 * 640 / 8 - 70, 480 / 3, 140, 160);
  show.Copy(logo::logob(1), 3 * 640 / 8 - 70, 480 / 3, 140, 160);
  show.Copy(logo::logob(0), 640 / 8 - 70, 480 / 3, 140, 160);
}

}  // namespace

void Scene38(Show& show) {
  const int tick = show.tick;
  if (tick == 1) show.ClearSurface(4);
  show.Place(1);

  // Drawn from right to left, so that logob(0) lies on top while they overlap.
  show.Copy(logo::logob(3), 640 / 2 - 70 + tick * 3 * 640 / 640, 480 / 3, 140, 160);
  show.Copy(logo::logob(2), 640 / 2 - 70 + tick * 640 / 640, 480 / 3, 140, 160);
  show.Copy(logo::logob(1), 640 / 2 - 70 - tick * 640 / 640, 480 / 3, 140, 160);
  show.Copy(logo::logob(0), 640 / 2 - 70 - tick * 3 * 640 / 640, 480 / 3, 140, 160);
  // The banners move by 20.525 and 20.625 pixels a tick; their places are
  // rounded only at the end.
  if (tick > 56) {
    show.Copy(logo::emblem, Nearest(640 - (tick - 56) * ((640 + 181) / 40.0)), 5 * 480 / 6 - 48,
              362, 29);
  }
  if (tick > 56) {
    show.Copy(logo::url, Nearest((tick - 56) * ((640 + 185) / 40.0) - 371), 5 * 480 / 6 - 19, 371,
              19);
  }

  if (tick == 80) show.EndScene(39);
}

void Scene39(Show& show) {
  const int tick = show.tick;
  show.Place(1);

  DrawPanelRow(show);
  show.Copy(logo::emblem, 640 / 2 - 181, 5 * 480 / 6 - 48, 362, 29);
  show.Copy(logo::url, 640 / 2 - 185, 5 * 480 / 6 - 19, 371, 19);

  if (tick == 8) show.EndScene(40);
}

void Scene40(Show& show) {
  const int tick = show.tick;
  show.Place(1);

  DrawPanelRow(show);
  show.Copy(logo::emblem, 640 / 2 - 181 - tick * (640 / 20 + 18), 5 * 480 / 6 - 48, 362, 29);
  show.Copy(logo::url, 640 / 2 - 181 + tick * (640 / 20 + 18), 5 * 480 / 6 - 19, 371, 19);
  // The head's lower edge is always the stage's lower edge.
  if (tick < 8) {
    show.Copy(dorotabo::up(6), 640 / 2, 480 - 10 * tick, 80, 10 * tick);
  } else {
    show.Copy(dorotabo::up(6), 640 / 2, 480 - 70, 80, 70);
  }

  if (tick == 10) show.EndScene(41);
}

void Scene41(Show& show) {
  const int tick = show.tick;
  show.Place(1);

  DrawPanelRow(show);
  show.Copy(dorotabo::up(6), 640 / 2, 480 - 70 + 10 * tick, 80, 70 - 10 * tick);

  if (tick == 7) show.EndScene(42);
}

}  // namespace noctiva
