// The background window: owner of the display's device context, the 640 x 480
// stage, the picture sheets and the show's state. It clears surfaces, presents
// the stage at one of three placements, runs the scene driver on every timer
// tick and ends the program on user input. The same code runs in the desktop
// window and headless; the Platform tells them apart.
#pragma once

#include <array>
#include <cstdint>

#include "engine/jitter.h"
#include "engine/show.h"
#include "engine/show_observer.h"
#include "pictures/sheets.h"
#include "platform/platform.h"
#include "platform/raster.h"

namespace noctiva {

inline constexpr int kStageWidth = 640;
inline constexpr int kStageHeight = 480;
inline constexpr int kTimer1IntervalMs = 150;

class Bgform : public Surfaces {
 public:
  explicit Bgform(Platform& platform, ShowObserver* observer = nullptr)
      : platform(platform), observer(observer) {}

  // The load handling: instance test, hide the pointer, measure the screen, make
  // the display's context and the stage, load two picture sheets, start at scene
  // 29 tick 1, then start Timer1.
  void Load();

  // The tick handler of Timer1: clear the stage, run one scene, present, advance.
  void Timer1Timer();

  // 4 paints the whole screen black; any other value the stage.
  void ClearSurface(std::int16_t surface) override;
  // Copies the stage to the screen: left (0), centred (1) or at the right (2).
  void Present(std::int16_t stagePlacement);
  // Where the present step puts the stage's top-left corner on the screen.
  static std::array<int, 2> PresentPosition(std::int16_t stagePlacement, int screenWidthPx,
                                            int screenHeightPx);

  // Input handlers; each that decides to end runs the teardown.
  void Click();
  void KeyDown();
  void MouseDown();
  void MouseMove(double x, double y);
  // Releases the stage, shows the pointer and ends the program at once.
  void Teardown();

  Platform& platform;
  ShowObserver* observer;

  std::int32_t screenWidthPx = 0;
  std::int32_t screenHeightPx = 0;
  HDC hdcScreen = 0;
  HDC hdcStage = 0;
  HBITMAP hbmStage = 0;
  std::int32_t tick = 0;
  std::int32_t scene = 0;
  // Last pointer X and Y, and the number of movements seen.
  std::array<std::int32_t, 3> mouseTrack{};

  PictureSheets sheets;
  Jitter jitter;
};

}  // namespace noctiva
