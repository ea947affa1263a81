// A wl_shm buffer of 32-bit XRGB pixels in a memory file of its own, and
// whether the compositor still reads it: a busy buffer is never written.
#pragma once

#include <wayland-client.h>

#include <cstdint>

namespace noctiva {

class ShmBuffer {
 public:
  ShmBuffer() = default;
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  // Makes a black buffer of width x height pixels; false when no memory file
  // could be made or mapped.
  bool Create(wl_shm* shm, int width, int height);
  void Destroy();

  wl_buffer* buffer() const { return buffer_; }
  std::uint32_t* pixels() const { return pixels_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Attached and not yet released by the compositor.
  bool busy() const { return busy_; }
  void MarkAttached() { busy_ = true; }

 private:
  static void Released(void* data, wl_buffer*);

  wl_buffer* buffer_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool busy_ = false;
};

}  // namespace noctiva
