// What the show draws on the display, sent to the background window: fills as
// GDI fills, and the stage's changed rectangles through one stage-sized DIB
// section, each copied up with one BitBlt. The display is the primary
// monitor, which lies at an origin inside the window; nothing monitor-sized
// lives in this process.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <vector>

namespace noctiva {

struct PixelView;

class Win32StageOutput {
 public:
  explicit Win32StageOutput(HWND window);
  ~Win32StageOutput();
  Win32StageOutput(const Win32StageOutput&) = delete;
  Win32StageOutput& operator=(const Win32StageOutput&) = delete;

  // Whether the DIB section could be made.
  bool ok() const { return pixels_ != nullptr; }

  // Binds the display, sized as the screen the show measures, to the window
  // area of that size at (originX, originY) in the window.
  void Bind(int originX, int originY, int width, int height);

 private:
  void Fill(int x, int y, int w, int h, std::uint32_t colour);
  void Put(int x, int y, const PixelView& block);

  HWND window_;
  ::HDC memory_ = nullptr;
  ::HBITMAP bitmap_ = nullptr;
  ::HGDIOBJ previous_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
  // One grey stage row widened to 32-bit pixels on its way into the section.
  std::vector<std::uint32_t> wide_;
  int originX_ = 0;
  int originY_ = 0;
};

}  // namespace noctiva
