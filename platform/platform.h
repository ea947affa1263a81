// What the show needs from the system it runs on, beyond the raster calls: the
// screen's size, the pointer's display counter, the running-instance test, the
// timer and an immediate end of the program. The desktop window and the headless
// render tool each provide one, so that the same background window and scenes run
// on both.
#pragma once

namespace noctiva {

// The screen's size as the system reports it: in twips, with the twips per pixel.
struct ScreenTwips {
  float width = 0;
  float height = 0;
  float twipsPerPixelX = 15;
  float twipsPerPixelY = 15;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // True when another process of this program is already running.
  virtual bool AnotherInstanceRunning() = 0;
  virtual ScreenTwips ScreenSize() = 0;
  // Adds 1 (show) or subtracts 1 (hide) from the pointer's display counter and
  // returns the new count; the pointer is visible while the count is 0 or more.
  virtual int ShowCursor(bool show) = 0;
  // Starts the timer whose ticks the platform delivers, one at a time, to the
  // background window's tick handler.
  virtual void StartTimer(int intervalMs) = 0;
  // Ends the program at once: no further tick or event is handled.
  virtual void EndProgram() = 0;
};

}  // namespace noctiva
