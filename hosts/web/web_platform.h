// The platform of the show in a web page: the screen is the page's area in
// device pixels, the pointer counter is a number (the page hides the pointer
// itself), every copy of the page is a show of its own, and the ticks come from
// the page's script.
#pragma once

#include "platform/platform.h"

namespace noctiva {

class WebPlatform : public Platform {
 public:
  WebPlatform(int width, int height) : width_(width), height_(height) {}

  // A new size of the page, in device pixels.
  void Resize(int width, int height) {
    width_ = width;
    height_ = height;
  }

  // Pages do not see each other: each copy plays its own show.
  bool AnotherInstanceRunning() override { return false; }
  ScreenTwips ScreenSize() override;
  int ShowCursor(bool show) override { return cursorCount += show ? 1 : -1; }
  // The page's script keeps the time; it asks for a tick when one falls due.
  void StartTimer(int intervalMs) override { timerIntervalMs = intervalMs; }
  void EndProgram() override { ended = true; }

  int cursorCount = 0;
  int timerIntervalMs = 0;
  bool ended = false;

 private:
  int width_;
  int height_;
};

}  // namespace noctiva
