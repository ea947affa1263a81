// What the show draws on the display, sent to a window on the X server: the
// stage in bands through one shared-memory image of a quarter of the stage
// (xcb_shm_put_image), its pixels written in the window's own format as they
// go in (any true-colour depth), enlarged by the server when the layout says
// so (RENDER, nearest pixel) or reduced here band by band, and black as fills
// made by the server. Nothing window-sized lives in this process. While the
// window is out of sight nothing at all is sent; the stage's last place and
// its pixels (which live as long as the show) are kept, to be shown at once
// when it is seen again.
#pragma once

#include <xcb/render.h>
#include <xcb/shm.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hosts/x11/pixel_format.h"
#include "hosts/x11/stage_layout.h"
#include "hosts/x11/x11_display.h"
#include "platform/raster.h"

namespace noctiva {

class X11StageOutput {
 public:
  X11StageOutput(X11Display& display, xcb_window_t window) : display_(display), window_(window) {}
  ~X11StageOutput();
  X11StageOutput(const X11StageOutput&) = delete;
  X11StageOutput& operator=(const X11StageOutput&) = delete;

  // Checks that the window's visual is true colour, of a pixel format this
  // program writes, and makes the shared image. Returns an empty string, or
  // why the window cannot be drawn on.
  std::string Open(std::uint8_t depth, xcb_visualid_t visual);

  // Binds the display, sized as the screen the show measures, to this window.
  void SetLayout(const StageLayout& layout);
  const StageLayout& layout() const { return layout_; }

  // Paints an area of the window black.
  void FillWindow(int x, int y, int w, int h);

  // While hidden, nothing is sent to the window: fills are left out, and a
  // present only keeps the stage's place and pixels.
  void SetHidden(bool hidden) { hidden_ = hidden; }
  // Shows the stage last presented, with black all around it, unless hidden.
  void ShowAgain();
  // The window was exposed: `sequence` is the Expose event's (its
  // full_sequence, as xcb gives it). Shows the stage again, unless a showing
  // that the server reads after the exposure went already (the exposure that
  // brings a window back into sight follows the visibility change that
  // showed it).
  void Exposed(std::uint32_t sequence);

 private:
  // Returns the sequence number of its first request (0 while hidden).
  std::uint32_t Fill(int x, int y, int w, int h, std::uint32_t colour);
  void Put(int x, int y, const PixelView& block);
  void PutEnlarged(int x, int y, const PixelView& block);
  // Puts `block` enlarged on the window at (x, y), its pixels repeated here.
  void PutEnlargedHere(int x, int y, const PixelView& block);
  // Puts `block` on `target` at (x, y), band by band.
  void Upload(const PixelView& block, xcb_drawable_t target, int x, int y);
  // Room for one row of `width` stage pixels widened from grey.
  std::uint32_t* Scratch(int width);
  // How many rows of `width` pixels one band holds.
  int BandRows(int width) const;
  // Where the next band's pixels go, once the server has read the last band;
  // its rows lie format_.Stride(width) bytes apart.
  std::uint8_t* StartBand();
  // Puts the band's `rows` rows of `width` pixels on `target` at (x, y).
  void SendBand(int width, int rows, xcb_drawable_t target, int x, int y);
  // Returns once the server has read the shared image.
  void WaitForServer();
  bool OpenRender();

  X11Display& display_;
  xcb_window_t window_;
  std::uint8_t depth_ = 0;
  xcb_visualid_t visual_ = 0;
  PixelFormat format_;
  xcb_gcontext_t gc_ = 0;
  StageLayout layout_;

  // The shared image, or none (a remote server): then the pixels go in the
  // requests, from `band_`.
  xcb_shm_seg_t segment_ = 0;
  std::uint8_t* shared_ = nullptr;
  bool serverReading_ = false;
  std::vector<std::uint8_t> band_;
  // One reduced row in the stage's own pixels, before it is written.
  std::vector<std::uint32_t> row_;
  // One grey stage row widened to 32-bit pixels, before it is written.
  std::vector<std::uint32_t> wide_;
  // One stage row in the window's pixels, before it is enlarged.
  std::vector<std::uint8_t> converted_;

  // For the enlarged stage: the stage on the server and the two pictures.
  xcb_pixmap_t stagePixmap_ = 0;
  xcb_render_picture_t stagePicture_ = 0;
  xcb_render_picture_t windowPicture_ = 0;
  int pictureScale_ = 0;

  bool hidden_ = false;
  // The stage last presented: its pixels and place on the screen.
  PixelView presented_;
  int presentedX_ = 0, presentedY_ = 0;
  // The first request of the last ShowAgain, or 0 for none.
  std::uint32_t shownAgain_ = 0;
};

}  // namespace noctiva
