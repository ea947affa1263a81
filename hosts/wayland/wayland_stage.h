// The stage on a Wayland output: a subsurface of the output's black surface
// that shows the part of the screen the show last drew on, one stage pixel to
// one device pixel. What the show draws goes into a private image; each commit
// copies it into a buffer the compositor has let go of and damages only the
// rectangles that differ from the buffer shown before.
#pragma once

#include <wayland-client.h>

#include <array>
#include <cstdint>
#include <vector>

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

  // Shows the stage on `parent`, an output's surface with `scale` device
  // pixels to a surface unit; what was drawn shows again at the next commit.
  void Attach(wl_surface* parent, int scale);
  // Lets go of the subsurface (its parent is going away).
  void Detach();
  wl_surface* parent() const { return parent_; }

  // Paints black, in screen pixels.
  void Fill(int x, int y, int w, int h);
  // Copies a block of pixels to (x, y) on the screen.
  void Put(int x, int y, const PixelView& block);
  // Sends what changed since the last commit and commits the parent as well
  // (the subsurface is synchronised with it).
  void Commit();

 private:
  struct Area {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Area&) const = default;
  };
  void Resize(Area area);
  // A buffer of the right size the compositor does not read; null when none.
  ShmBuffer* FreeBuffer(int width, int height, int& index);
  // Damages the rectangles of `next` that differ from `previous` (null: the
  // whole buffer), band by band.
  void DamageChanges(const ShmBuffer& next, const ShmBuffer* previous);

  WaylandConnection& connection_;
  wl_surface* parent_ = nullptr;
  wl_surface* surface_ = nullptr;
  wl_subsurface* subsurface_ = nullptr;
  int scale_ = 1;
  // The image covers this area of the screen, aligned to the scale so that it
  // starts on a whole surface unit.
  Area area_;
  std::vector<std::uint32_t> image_;
  std::array<ShmBuffer, 3> buffers_;
  int front_ = -1;  // the buffer last committed
  bool dirty_ = false;
  bool moved_ = false;
};

}  // namespace noctiva
