#include "hosts/wayland/wayland_stage.h"

#include <algorithm>
#include <cstring>

namespace noctiva {
namespace {

// Rows compared and damaged together: a frame that changes in a few places
// sends a few rectangles, not the whole stage.
constexpr int kBandRows = 48;

int RoundUp(int value, int step) { return (value + step - 1) / step * step; }
int FloorMod(int value, int step) { return ((value % step) + step) % step; }

std::uint32_t* Pixel(const ShmBuffer& buffer, int x, int y) {
  return buffer.pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(buffer.width()) +
         static_cast<std::size_t>(x);
}

}  // namespace

void WaylandStage::Attach(wl_surface* parent, int scale) {
  Detach();
  parent_ = parent;
  scale_ = std::max(1, scale);
  surface_ = wl_compositor_create_surface(connection_.compositor);
  // Input goes to the output's surface underneath, as if the stage were not there.
  wl_region* none = wl_compositor_create_region(connection_.compositor);
  wl_surface_set_input_region(surface_, none);
  wl_region_destroy(none);
  wl_surface_set_buffer_scale(surface_, scale_);
  subsurface_ = wl_subcompositor_get_subsurface(connection_.subcompositor, surface_, parent);
  // Realigned on the new scale at the next put; until then, shown as it was.
  if (area_.w > 0 && FloorMod(area_.x, scale_) == 0 && FloorMod(area_.y, scale_) == 0 &&
      area_.w % scale_ == 0 && area_.h % scale_ == 0) {
    dirty_ = true;
  } else {
    area_ = {};
    image_.clear();
  }
  front_ = -1;
  moved_ = true;
}

void WaylandStage::Detach() {
  if (subsurface_ != nullptr) wl_subsurface_destroy(subsurface_);
  if (surface_ != nullptr) wl_surface_destroy(surface_);
  subsurface_ = nullptr;
  surface_ = nullptr;
  parent_ = nullptr;
}

void WaylandStage::Resize(Area area) {
  if (area == area_) return;
  area_ = area;
  image_.assign(static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h), 0);
  moved_ = true;
}

void WaylandStage::Fill(int x, int y, int w, int h) {
  const int left = std::max(x, area_.x), top = std::max(y, area_.y);
  const int right = std::min(x + w, area_.x + area_.w), bottom = std::min(y + h, area_.y + area_.h);
  if (left >= right || top >= bottom) return;
  for (int row = top; row < bottom; ++row) {
    std::uint32_t* to = image_.data() + static_cast<std::size_t>(row - area_.y) * area_.w;
    std::fill(to + (left - area_.x), to + (right - area_.x), 0u);
  }
  dirty_ = true;
}

void WaylandStage::Put(int x, int y, const PixelView& block) {
  if (block.width <= 0 || block.height <= 0) return;
  const int padX = FloorMod(x, scale_), padY = FloorMod(y, scale_);
  Resize({x - padX, y - padY, RoundUp(padX + block.width, scale_),
          RoundUp(padY + block.height, scale_)});
  for (int row = 0; row < block.height; ++row) {
    std::uint32_t* to = image_.data() + static_cast<std::size_t>(row + padY) * area_.w +
                        static_cast<std::size_t>(padX);
    std::memcpy(to, block.Row(row), static_cast<std::size_t>(block.width) * 4);
  }
  dirty_ = true;
}

ShmBuffer* WaylandStage::FreeBuffer(int width, int height, int& index) {
  for (index = 0; index < static_cast<int>(buffers_.size()); ++index) {
    ShmBuffer& buffer = buffers_[static_cast<std::size_t>(index)];
    if (index == front_ || buffer.busy()) continue;
    if (buffer.width() != width || buffer.height() != height) {
      if (!buffer.Create(connection_.shm, width, height)) return nullptr;
    }
    return &buffer;
  }
  // Every buffer still read by the compositor: this frame waits for the next tick.
  return nullptr;
}

void WaylandStage::DamageChanges(const ShmBuffer& next, const ShmBuffer* previous) {
  for (int top = 0; top < area_.h; top += kBandRows) {
    const int rows = std::min(kBandRows, area_.h - top);
    int left = previous == nullptr ? 0 : area_.w, right = previous == nullptr ? area_.w : 0;
    for (int row = top; previous != nullptr && row < top + rows; ++row) {
      const std::uint32_t* now = Pixel(next, 0, row);
      const std::uint32_t* before = Pixel(*previous, 0, row);
      int first = 0;
      while (first < area_.w && now[first] == before[first]) ++first;
      if (first == area_.w) continue;
      int last = area_.w;
      while (last > first && now[last - 1] == before[last - 1]) --last;
      left = std::min(left, first);
      right = std::max(right, last);
    }
    if (left < right) wl_surface_damage_buffer(surface_, left, top, right - left, rows);
  }
}

void WaylandStage::Commit() {
  if (!dirty_ || surface_ == nullptr || area_.w == 0) return;
  int index = 0;
  ShmBuffer* target = FreeBuffer(area_.w, area_.h, index);
  if (target == nullptr) return;
  std::memcpy(target->pixels(), image_.data(), image_.size() * 4);
  const ShmBuffer* previous =
      front_ >= 0 && !moved_ ? &buffers_[static_cast<std::size_t>(front_)] : nullptr;
  wl_surface_attach(surface_, target->buffer(), 0, 0);
  DamageChanges(*target, previous);
  wl_surface_commit(surface_);
  target->MarkAttached();
  front_ = index;
  if (moved_) {
    wl_subsurface_set_position(subsurface_, area_.x / scale_, area_.y / scale_);
    moved_ = false;
  }
  wl_surface_commit(parent_);
  dirty_ = false;
}

}  // namespace noctiva
