// Scene 46: a small sliver falls from where the edge-on figure's top last stood,
// tilting and swinging from side to side, while the ghost's name comes down,
// rests and goes up again. The sliver's place and tilt come tick by tick from
// five step tables.
#include "engine/step_table.h"
#include "scenes/pictures.h"
#include "scenes/scene_scripts.h"

namespace noctiva {

using namespace pictures::kyokotsu;

namespace {

// X in pixels and in units of 20 pixels.
constexpr const char* kFineX = "@ELFA@HS@EOJJBCCQQQQQQ";
constexpr const char* kCoarseX = "@@@BEHJHHFHJLMMKJJJJJJ";
// Y in pixels and in units of 20 pixels.
constexpr const char* kFineY = "@H@EMNLKJ@@@@@rrkkkkkk";
constexpr const char* kCoarseY = "@@BCDDEGHLLNOORRTTTTTT";
// The index of the sliver's colour picture, which shows its tilt.
constexpr const char* kTilt = "NPRTTRTTRTRTTRTRTTTTTT";

}  // namespace

void Scene46(Show& show) {
  const int tick = show.tick;
  show.Place(0);
  const int fx = DecodeStep(kFineX, tick);
  const int cx = DecodeStep(kCoarseX, tick);
  const int fy = DecodeStep(kFineY, tick);
  const int cy = DecodeStep(kCoarseY, tick);
  const int t = DecodeStep(kTilt, tick);

  show.Copy(back, 0, 480 / 2 - 234, 440, 480);
  // The pair is copied at the size of its colour picture, whichever tilt it shows.
  show.Pair(body(t + 1), body(t), 110 + fx + 20 * cx, 480 / 2 - 167 + fy + 20 * cy,
            show.Get(body(t)).width, show.Get(body(t)).height);
  if (tick < 10) {
    show.MaskAlone(logo, 303, 480 / 2 - 354 + tick * 15, 50, 120);
  } else if (tick > 13) {
    show.MaskAlone(logo, 303, 480 / 2 - 9 - tick * 15, 50, 120);
  } else {
    show.MaskAlone(logo, 303, 480 / 2 - 219, 50, 120);
  }

  if (tick == 22) show.EndScene(47);
}

}  // namespace noctiva
