// Scenes 42 to 45: over the well scene, presented at the screen's left edge, the
// edge-on sliver rises out of the bucket in five stages, turns to face the
// viewer, sways through its three poses as the sway table orders them, turns
// back edge-on and draws its lower end up out of the bucket. The turning and
// swaying figure is copied through one rectangle large enough for all its
// pictures; only each picture's own pixels are drawn.
#include "engine/step_table.h"
#include "scenes/pictures.h"
#include "scenes/scene_scripts.h"

namespace noctiva {

using namespace pictures::kyokotsu;

namespace {

// The colour picture's index of the full figure's pose on each tick of scene 43.
constexpr const char* kSwayTable = "DDBB@@BB@@BBDDFHJL";

}  // namespace

void Scene42(Show& show) {
  const int tick = show.tick;
  if (tick == 1) show.ClearSurface(4);
  show.Place(0);

  show.Copy(back, 0, 480 / 2 - 234, 440, 480);
  if (tick < 6) {
    // Rising stages 1 to 5, drawn whole with their lower end at Y = 439.
    show.Pair(body(tick * 2 + 29), body(tick * 2 + 28), 110, 380 - 59 * tick, 18, 59 * tick + 59);
  } else if (tick == 6) {
    show.Pair(body(13), body(12), 110, 480 / 2 - 187, 18, 379);
  } else {
    // Turning: body(11), body(9), body(7), moving left to stay centred.
    show.Pair(body(11 - 2 * (tick - 7)), body(10 - 2 * (tick - 7)), 240 - 20 * tick, 480 / 2 - 187,
              122, 390);
  }

  if (tick == 9) show.EndScene(43);
}

void Scene43(Show& show) {
  const int tick = show.tick;
  show.Place(0);
  const int f = DecodeStep(kSwayTable, tick);

  show.Copy(back, 0, 480 / 2 - 234, 440, 480);
  show.Pair(body(f + 1), body(f), 60, 480 / 2 - 187, 163, 404);

  if (tick == 14) show.EndScene(44);
}

void Scene44(Show& show) {
  const int tick = show.tick;
  show.Place(0);

  show.Copy(back, 0, 480 / 2 - 234, 440, 480);
  if (tick == 4) {
    show.Pair(body(13), body(12), 110, 480 / 2 - 187, 18, 379);
    show.EndScene(45);
  } else {
    // Scene 42's turn in reverse: body(7), body(9), body(11).
    show.Pair(body(11 - 2 * (3 - tick)), body(10 - 2 * (3 - tick)), 40 + 20 * tick, 480 / 2 - 187,
              122, 390);
  }
}

void Scene45(Show& show) {
  const int tick = show.tick;
  show.Place(0);

  show.Copy(back, 0, 480 / 2 - 234, 440, 480);
  // Rising stages 3 and 2, their top fixed at Y = 73.
  show.Pair(body(37 - tick * 2), body(36 - tick * 2), 110, 480 / 2 - 167, 18, 295 - 59 * tick);

  if (tick == 2) show.EndScene(46);
}

}  // namespace noctiva
