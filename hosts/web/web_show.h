// The show as a web page plays it: the background window on a screen of the
// page's size, the stage kept as the RGBA bytes a canvas takes, and where on
// the page the stage goes. The screen itself is the page's black background;
// only the stage has pixels.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "display/bgform.h"
#include "engine/show_observer.h"
#include "hosts/web/web_platform.h"

namespace noctiva {

class WebShow : public ShowObserver {
 public:
  // Loads the show on a screen of width x height device pixels.
  WebShow(int width, int height);
  ~WebShow() override;

  // One tick of Timer1.
  void Tick();
  // The page took a new size: the stage goes where the show puts it there.
  void Resize(int width, int height);

  // The stage as R, G, B, A bytes, 640 x 480, row after row.
  const std::uint8_t* StageBytes() const;
  // True once after each tick that changed the stage's pixels.
  bool TakeChanged();
  // True once the stage has been presented at all: before that the page is black.
  bool Shown() const { return shown_; }
  // The stage's top-left corner on the page, in device pixels.
  int StageX() const { return position_[0]; }
  int StageY() const { return position_[1]; }

  void OnPlace(int placement) override { placement_ = placement; }

  // The saver's rule for ending on input, watched afresh from each call to
  // StartWatch; each returns true when the saver would end.
  void StartWatch();
  bool Key();
  bool Button();
  bool Move(double x, double y);

 private:
  void OnStagePut();

  WebPlatform platform_;
  Bgform form_;
  int placement_ = 0;
  std::array<int, 2> position_{};
  std::unique_ptr<std::uint32_t[]> rgba_;
  bool changed_ = false;
  bool shown_ = false;

  // A background window never loaded, lent only its input handlers: its
  // teardown ends nothing but this watch.
  WebPlatform watchPlatform_{0, 0};
  Bgform watch_{watchPlatform_};
};

}  // namespace noctiva
