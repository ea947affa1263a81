// A wl_shm buffer of 32-bit XRGB pixels in a memory file of its own, and
// whether the compositor still reads it: a busy buffer is never written. Its
// pixels are either mapped here, or written through the file (then they take
// no room in this process: only the compositor maps them).
#pragma once

#include <wayland-client.h>

#include <cstddef>
#include <cstdint>

namespace noctiva {

class ShmBuffer {
 public:
  ShmBuffer() = default;
  ~ShmBuffer();
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;

  // Makes a black buffer of width x height pixels, mapped here when `mapped`;
  // false when no memory file could be made or mapped.
  bool Create(wl_shm* shm, int width, int height, bool mapped = true);
  void Destroy();

  wl_buffer* buffer() const { return buffer_; }
  std::uint32_t* pixels() const { return pixels_; }
  // Writes `count` pixels at (x, y), into the mapping or else through the
  // file; false when it failed.
  bool Write(int x, int y, const std::uint32_t* pixels, std::size_t count) const;
  // Reads them back.
  bool Read(int x, int y, std::uint32_t* pixels, std::size_t count) const;
  // Makes the whole buffer black again.
  void Clear() const;
  int width() const { return width_; }
  int height() const { return height_; }
  // Attached and not yet released by the compositor.
  bool busy() const { return busy_; }
  void MarkAttached() { busy_ = true; }

 private:
  static void Released(void* data, wl_buffer*);

  wl_buffer* buffer_ = nullptr;
  int fd_ = -1;
  std::uint32_t* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool busy_ = false;
};

}  // namespace noctiva
