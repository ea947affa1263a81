#include "hosts/wayland/wayland_stage.h"

#include <algorithm>
#include <cstring>

namespace noctiva {
namespace {

int RoundUp(int value, int step) { return (value + step - 1) / step * step; }
int FloorMod(int value, int step) { return ((value % step) + step) % step; }

}  // namespace

const wl_callback_listener WaylandStage::kFrameListener = {WaylandStage::FrameDone};

void WaylandStage::FrameDone(void* data, wl_callback* callback, std::uint32_t) {
  wl_callback_destroy(callback);
  static_cast<WaylandStage*>(data)->frame_ = nullptr;
}

void WaylandStage::Attach(wl_surface* parent, DeviceScale scale) {
  Detach();
  parent_ = parent;
  scale_ = scale.device >= 1 && scale.logical >= 1 ? scale : DeviceScale{};
  if (connection_.viewporter == nullptr) scale_ = {std::max(1, scale_.device / scale_.logical), 1};
  surface_ = wl_compositor_create_surface(connection_.compositor);
  // Input goes to the output's surface underneath, as if the stage were not there.
  wl_region* none = wl_compositor_create_region(connection_.compositor);
  wl_surface_set_input_region(surface_, none);
  wl_region_destroy(none);
  if (scale_.whole()) {
    wl_surface_set_buffer_scale(surface_, scale_.device);
  } else {
    // Buffer pixels are device pixels; the viewport says how many surface
    // units they cover.
    viewport_ = wp_viewporter_get_viewport(connection_.viewporter, surface_);
  }
  subsurface_ = wl_subcompositor_get_subsurface(connection_.subcompositor, surface_, parent);
  // Shown again from the last present, aligned on the new scale.
  const int x = area_.x + padX_, y = area_.y + padY_;
  area_ = {};
  front_ = -1;
  fills_.clear();
  if (!block_.Empty()) Put(x, y, block_);
}

void WaylandStage::Detach() {
  // A callback on a surface going away may never come; the next parent starts afresh.
  if (frame_ != nullptr) wl_callback_destroy(frame_);
  frame_ = nullptr;
  if (viewport_ != nullptr) wp_viewport_destroy(viewport_);
  viewport_ = nullptr;
  if (subsurface_ != nullptr) wl_subsurface_destroy(subsurface_);
  if (surface_ != nullptr) wl_surface_destroy(surface_);
  subsurface_ = nullptr;
  surface_ = nullptr;
  parent_ = nullptr;
}

void WaylandStage::Fill(int x, int y, int w, int h) {
  const int left = std::max(x, area_.x), top = std::max(y, area_.y);
  const int right = std::min(x + w, area_.x + area_.w), bottom = std::min(y + h, area_.y + area_.h);
  if (left >= right || top >= bottom) return;
  fills_.push_back({left - area_.x, top - area_.y, right - left, bottom - top});
  dirty_ = true;
}

void WaylandStage::Put(int x, int y, const PixelView& block) {
  if (block.width <= 0 || block.height <= 0) return;
  const int step = scale_.device;  // device pixels to a whole number of surface units
  padX_ = FloorMod(x, step);
  padY_ = FloorMod(y, step);
  const Area area{x - padX_, y - padY_, RoundUp(padX_ + block.width, step),
                  RoundUp(padY_ + block.height, step)};
  if (!(area == area_)) {
    area_ = area;
    moved_ = true;
  }
  block_ = block;
  put_ = true;
  // What was painted black before this present is covered by it.
  fills_.clear();
  dirty_ = true;
}

ShmBuffer* WaylandStage::FreeBuffer(int& index) {
  // The buffer shown last, once the compositor has let go of it, is written
  // again in place: one buffer serves while the compositor keeps up.
  if (front_ >= 0) {
    ShmBuffer& shown = buffers_[static_cast<std::size_t>(front_)];
    if (!shown.busy() && shown.width() == area_.w && shown.height() == area_.h) {
      index = front_;
      return &shown;
    }
  }
  for (index = 0; index < static_cast<int>(buffers_.size()); ++index) {
    ShmBuffer& buffer = buffers_[static_cast<std::size_t>(index)];
    if (index == front_ || buffer.busy()) continue;
    if (buffer.width() != area_.w || buffer.height() != area_.h) {
      if (!buffer.Create(connection_.shm, area_.w, area_.h)) return nullptr;
    }
    return &buffer;
  }
  // Every buffer still read by the compositor: this frame waits for the next tick.
  return nullptr;
}

bool WaylandStage::Draw(const ShmBuffer& target, const ShmBuffer* shown) {
  rowBuffer_.resize(static_cast<std::size_t>(area_.w));
  if (put_ && padX_ == 0 && block_.width == area_.w && fills_.empty()) {
    // The whole picture, rows as they are.
    if (block_.pixels != nullptr && block_.pitch == block_.width) {
      return target.Write(0, padY_, block_.pixels,
                          static_cast<std::size_t>(block_.width) * block_.height);
    }
    if (std::uint32_t* mapped = target.pixels(); mapped != nullptr) {
      // Grey rows widened straight into the mapped buffer.
      for (int y = 0; y < block_.height; ++y) {
        std::uint32_t* to = mapped + static_cast<std::ptrdiff_t>(padY_ + y) * area_.w;
        const std::uint32_t* from = WideRow(block_, y, to);
        if (from != to) std::copy_n(from, block_.width, to);
      }
      return true;
    }
  }
  // Row by row: the block presented (or else the picture shown), with the
  // black painted since over it.
  for (int y = 0; y < area_.h; ++y) {
    std::uint32_t* row = rowBuffer_.data();
    std::fill(rowBuffer_.begin(), rowBuffer_.end(), 0u);
    if (put_) {
      if (y >= padY_ && y - padY_ < block_.height) {
        // A grey row is widened straight into place.
        const std::uint32_t* from = WideRow(block_, y - padY_, row + padX_);
        if (from != row + padX_) std::copy_n(from, block_.width, row + padX_);
      }
    } else if (shown == nullptr || !shown->Read(0, y, row, rowBuffer_.size())) {
      return false;
    }
    for (const Area& fill : fills_) {
      if (y >= fill.y && y < fill.y + fill.h) std::fill_n(row + fill.x, fill.w, 0u);
    }
    if (!target.Write(0, y, row, rowBuffer_.size())) return false;
  }
  return true;
}

void WaylandStage::Commit() {
  if (!dirty_ || surface_ == nullptr || area_.w == 0 || frame_ != nullptr) return;
  int index = 0;
  ShmBuffer* target = FreeBuffer(index);
  if (target == nullptr) return;
  const ShmBuffer* shown = front_ >= 0 ? &buffers_[static_cast<std::size_t>(front_)] : nullptr;
  if (moved_) target->Clear();
  if (!Draw(*target, moved_ ? nullptr : shown)) return;
  wl_surface_attach(surface_, target->buffer(), 0, 0);
  if (moved_ && viewport_ != nullptr) {
    wp_viewport_set_destination(viewport_, scale_.ToLogical(area_.w), scale_.ToLogical(area_.h));
  }
  // Damage: what the show drew since the last commit, or all of it when the
  // buffer's place or content before is new.
  if (moved_ || shown == nullptr) {
    wl_surface_damage_buffer(surface_, 0, 0, area_.w, area_.h);
  } else {
    if (put_) wl_surface_damage_buffer(surface_, padX_, padY_, block_.width, block_.height);
    for (const Area& fill : fills_) {
      wl_surface_damage_buffer(surface_, fill.x, fill.y, fill.w, fill.h);
    }
  }
  wl_surface_commit(surface_);
  target->MarkAttached();
  front_ = index;
  if (moved_) {
    wl_subsurface_set_position(subsurface_, scale_.ToLogical(area_.x), scale_.ToLogical(area_.y));
    moved_ = false;
  }
  frame_ = wl_surface_frame(parent_);
  wl_callback_add_listener(frame_, &kFrameListener, this);
  wl_surface_commit(parent_);
  put_ = false;
  fills_.clear();
  dirty_ = false;
}

}  // namespace noctiva
