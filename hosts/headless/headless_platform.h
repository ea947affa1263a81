// The platform without a display: the screen is a block of memory of the given
// size, the pointer counter is a number, no other instance runs, and the timer's
// ticks are whatever the caller delivers.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/platform.h"
#include "platform/raster.h"

namespace noctiva {

class HeadlessPlatform : public Platform {
 public:
  // Binds a black memory screen of width x height pixels as the display.
  HeadlessPlatform(int width, int height);
  ~HeadlessPlatform() override;

  bool AnotherInstanceRunning() override { return anotherInstance; }
  ScreenTwips ScreenSize() override;
  int ShowCursor(bool show) override { return cursorCount += show ? 1 : -1; }
  void StartTimer(int intervalMs) override { timerIntervalMs = intervalMs; }
  void EndProgram() override { ended = true; }

  PixelView Screen() { return {screen_.data(), width_, height_, width_}; }

  bool anotherInstance = false;
  int cursorCount = 0;
  int timerIntervalMs = 0;
  bool ended = false;

 private:
  int width_;
  int height_;
  std::vector<std::uint32_t> screen_;
};

}  // namespace noctiva
