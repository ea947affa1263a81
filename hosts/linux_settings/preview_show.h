// The show for the settings window's preview: the background window and the
// scenes, as on the desktop, on a screen of the monitor's size kept in memory.
// The window decides when a tick comes and shows the screen smaller; input
// never reaches the show, so it never ends by itself.
#pragma once

#include <cstdint>
#include <vector>

#include "display/bgform.h"
#include "platform/platform.h"

namespace noctiva {

class PreviewShow : private Platform {
 public:
  // Binds a black memory screen of width x height pixels as the display and
  // loads the show on it: the first tick comes with the first Tick().
  PreviewShow(int width, int height);
  ~PreviewShow() override;
  PreviewShow(const PreviewShow&) = delete;
  PreviewShow& operator=(const PreviewShow&) = delete;

  // One beat of the show; true when it changed the screen.
  bool Tick();

  // The screen, 0x00RRGGBB pixels, row after row.
  const std::uint32_t* Pixels() const { return screen_.data(); }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // The ticks run since the show was loaded.
  long Ticks() const { return ticks_; }

 private:
  bool AnotherInstanceRunning() override { return false; }
  ScreenTwips ScreenSize() override;
  int ShowCursor(bool show) override { return cursorCount_ += show ? 1 : -1; }
  void StartTimer(int) override {}
  void EndProgram() override {}

  int width_;
  int height_;
  std::vector<std::uint32_t> screen_;
  int cursorCount_ = 0;
  bool changed_ = false;
  long ticks_ = 0;
  Bgform form_{*this};
};

}  // namespace noctiva
