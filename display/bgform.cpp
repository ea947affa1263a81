/*
 * Implements the background window's handlers. Load makes the display context, the stage bitmap
 * and the picture sheets, then starts the timer, and each tick hands the form to the scene driver.
 * ClearSurface and Present clear the stage and copy it to the screen, each telling the observer
 * first when one is set. Click, KeyDown and MouseDown go straight to Teardown, and MouseMove does
 * once the pointer has moved enough.
 */
#include "display/bgform.h"

#include <cmath>
#include <cstdio>

#include "display/scene_driver.h"
#include "startup/cursor.h"

namespace noctiva {

void Bgform::Load() {
  // A second instance ends here, before the pointer is hidden or any context is made.
  if (platform.AnotherInstanceRunning()) {
    platform.EndProgram();
    return;
  }
  HideMouse(platform);
  const ScreenTwips screen = platform.ScreenSize();
  // The screen is measured in twips: for example 14400 twips at 15 per pixel gives 960 pixels.
  screenWidthPx = static_cast<std::int32_t>(std::nearbyint(screen.width / screen.twipsPerPixelX));
  screenHeightPx = static_cast<std::int32_t>(std::nearbyint(screen.height / screen.twipsPerPixelY));
  hdcScreen = CreateDC("DISPLAY", nullptr, nullptr, nullptr);
  hdcStage = CreateCompatibleDC(hdcScreen);
  hbmStage = CreateCompatibleBitmap(hdcScreen, kStageWidth, kStageHeight);
  SelectObject(hdcStage, hbmStage);
  sheets.SetScreen(hdcScreen);
  for (const Sheet sheet : {Sheet::dorotabo, Sheet::kyokotsu}) {
    // The built-in files are checked by the tests; a broken one would only show black.
    if (const std::string error = sheets.Load(sheet); !error.empty()) {
      std::fprintf(stderr, "noctiva2: %s\n", error.c_str());
    }
  }
  tick = 1;
  scene = 29;
  platform.StartTimer(kTimer1IntervalMs);
}

void Bgform::Timer1Timer() { RunTick(*this); }

void Bgform::ClearSurface(std::int16_t surface) {
  if (observer != nullptr) observer->OnClear(surface);
  const HBRUSH black = CreateSolidBrush(0);
  const HDC dc = surface == 4 ? hdcScreen : hdcStage;
  const HGDIOBJ previous = SelectObject(dc, black);
  if (surface == 4) {
    Rectangle(dc, 0, 0, screenWidthPx, screenHeightPx);
  } else {
    Rectangle(dc, 0, 0, kStageWidth, kStageHeight);
  }
  // The old brush goes back in before the black one is deleted, so the context never holds a
  // deleted brush.
  SelectObject(dc, previous);
  DeleteObject(black);
}

std::array<int, 2> Bgform::PresentPosition(std::int16_t stagePlacement, int screenWidthPx,
                                           int screenHeightPx) {
  // Rounded to the nearest integer, an exact half to the even neighbour (the
  // default rounding mode of nearbyint).
  const double x = static_cast<double>(stagePlacement * (screenWidthPx - kStageWidth)) * 0.5;
  const double y = static_cast<double>(screenHeightPx - kStageHeight) * 0.5;
  return {static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y))};
}

void Bgform::Present(std::int16_t stagePlacement) {
  const auto [x, y] = PresentPosition(stagePlacement, screenWidthPx, screenHeightPx);
  if (observer != nullptr) observer->OnPresent(x, y);
  // The window covers the whole screen, so its client coordinates are the screen's.
  BitBlt(hdcScreen, x, y, kStageWidth, kStageHeight, hdcStage, 0, 0, RopCopy);
}

void Bgform::Click() { Teardown(); }
void Bgform::KeyDown() { Teardown(); }
void Bgform::MouseDown() { Teardown(); }

void Bgform::MouseMove(double x, double y) {
  // Each report at a new spot counts one movement. The first report is compared against (0, 0), so
  // moves to (10,10), (11,10) and (12,10) count 1, 2 and 3, and the third tears down.
  if (x != mouseTrack[0] || y != mouseTrack[1]) ++mouseTrack[2];
  if (mouseTrack[2] > 2) {
    Teardown();
    return;
  }
  mouseTrack[0] = static_cast<std::int32_t>(std::nearbyint(x));
  mouseTrack[1] = static_cast<std::int32_t>(std::nearbyint(y));
}

void Bgform::Teardown() {
  DeleteDC(hdcStage);
  ShowMouse(platform);
  platform.EndProgram();
}

}  // namespace noctiva
