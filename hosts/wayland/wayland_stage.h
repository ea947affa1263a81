// The stage on a Wayland output: a subsurface of the output's black surface
// that shows the part of the screen the show last drew on, one stage pixel to
// one device pixel. At a whole scale its buffer has that scale; at a
// fractional one it has scale 1 and a viewport of as many surface units as its
// pixels cover, and it starts and ends on device pixels that fall on whole
// surface units, so that the compositor has nothing to resample. A present
// names the stage's pixels (they live as long as the show); each commit copies
// them, with any black painted over them since, into a buffer the compositor
// has let go of, mapped here (written through the file instead, the copy into
// memory the compositor maps cost the kernel about twice as much), and damages
// just what the show drew: the block presented and the black painted. A
// commit waits for the compositor's frame callback for the one before: while
// the output is off or the show is not drawn, nothing is sent (a compositor
// draws no frame for an output switched off, and calls back for none: sway
// 1.7, for one, skips a disabled output's frames), and the newest picture
// goes out as soon as the compositor draws again.
#pragma once

#include <wayland-client.h>

#include <array>
#include <cstdint>
#include <vector>

#include "hosts/wayland/device_scale.h"
#include "hosts/wayland/shm_buffer.h"
#include "hosts/wayland/wayland_connection.h"
#include "platform/raster.h"

namespace noctiva {

class WaylandStage {
 public:
  explicit WaylandStage(WaylandConnection& connection) : connection_(connection) {}
  ~WaylandStage() { Detach(); }
  WaylandStage(const WaylandStage&) = delete;
  WaylandStage& operator=(const WaylandStage&) = delete;

  // Shows the stage on `parent`, an output's surface at `scale`; what was
  // shown shows again at the next commit. A fractional scale needs the
  // connection's viewporter.
  void Attach(wl_surface* parent, DeviceScale scale);
  // Lets go of the subsurface (its parent is going away).
  void Detach();
  wl_surface* parent() const { return parent_; }
  DeviceScale scale() const { return scale_; }

  // Paints black, in screen pixels.
  void Fill(int x, int y, int w, int h);
  // Shows a block of pixels at (x, y) on the screen; the pixels are read at
  // the next commit.
  void Put(int x, int y, const PixelView& block);
  // Sends what changed since the last commit and commits the parent as well
  // (the subsurface is synchronised with it); nothing while the compositor
  // has not yet drawn the last commit. Called again once it has.
  void Commit();

 private:
  struct Area {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Area&) const = default;
  };
  static void FrameDone(void* data, wl_callback* callback, std::uint32_t time);
  static const wl_callback_listener kFrameListener;

  // A buffer of the area's size the compositor does not read; null when none.
  ShmBuffer* FreeBuffer(int& index);
  // Writes the new picture into `target`; false when a write failed.
  bool Draw(const ShmBuffer& target, const ShmBuffer* shown);

  WaylandConnection& connection_;
  wl_surface* parent_ = nullptr;
  wl_surface* surface_ = nullptr;
  wl_subsurface* subsurface_ = nullptr;
  wp_viewport* viewport_ = nullptr;  // at a fractional scale
  wl_callback* frame_ = nullptr;     // the last commit's frame callback, until it comes
  DeviceScale scale_;
  // The buffers cover this area of the screen, aligned to the scale so that
  // it starts and ends on whole surface units; the block lies at `pad` within it.
  Area area_;
  int padX_ = 0, padY_ = 0;
  PixelView block_;          // what the last present showed
  bool put_ = false;         // a present since the last commit
  std::vector<Area> fills_;  // black painted since, in the area's pixels
  std::array<ShmBuffer, 3> buffers_;
  std::vector<std::uint32_t> rowBuffer_;
  int front_ = -1;  // the buffer last committed
  bool dirty_ = false;
  bool moved_ = false;
};

}  // namespace noctiva
