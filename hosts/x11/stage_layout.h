// Where the 640 x 480 stage goes in a window: the screen the show measures (and
// places the stage on by its own rule), where that screen lies in the window,
// and whether the stage is drawn enlarged by a whole factor or reduced to fit.
#pragma once

namespace noctiva {

struct StageLayout {
  // The window.
  int windowWidth = 0;
  int windowHeight = 0;
  // The screen the show measures, at (originX, originY) in the window.
  int screenWidth = 0;
  int screenHeight = 0;
  int originX = 0;
  int originY = 0;
  // Each stage pixel becomes scale x scale window pixels.
  int scale = 1;
  // The whole stage is shown reduced into this rectangle of the window, smoothly.
  bool reduced = false;
  int reducedX = 0, reducedY = 0, reducedWidth = 0, reducedHeight = 0;
};

// The saver: the window covers every monitor; the show measures the primary
// one, which lies at (x, y) in the window, and draws at its own size.
StageLayout SaverLayout(int windowWidth, int windowHeight, int x, int y, int width, int height);

// The display mode: in a window at least twice the stage both ways, the stage
// is enlarged by the largest whole factor that fits, and placed by the show's
// rule on the enlarged size; in a window smaller than the stage either way, it
// is reduced to fit and centred; otherwise drawn as it is. `forcedScale` (0 for
// none) sets the factor, at most the largest that fits; 1 gives the plain rule
// in any window.
StageLayout HackLayout(int windowWidth, int windowHeight, int forcedScale);

}  // namespace noctiva
