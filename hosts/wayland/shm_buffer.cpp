/*
 * Keeps one wl_shm buffer in a memory file of its own. Create clears any earlier buffer, sizes the
 * file, maps it when asked, and makes the buffer, whose release event clears the busy flag. Read
 * and Write use the mapping when there is one, or else the file at the same byte offset. Destroy,
 * also run by the destructor, frees everything and resets the fields.
 */
#include "hosts/wayland/shm_buffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace noctiva {

ShmBuffer::~ShmBuffer() { Destroy(); }

// The compositor's release undoes MarkAttached, so the buffer may be written again.
void ShmBuffer::Released(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->busy_ = false; }

bool ShmBuffer::Create(wl_shm* shm, int width, int height, bool mapped) {
  Destroy();
  // Four bytes per pixel, counted in size_t: 1920 x 1080 gives 8294400 bytes.
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  // A fresh memory file reads as zeros: black, without touching a page.
  const int fd = memfd_create("noctiva2-buffer", MFD_CLOEXEC);
  if (fd < 0) return false;
  if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
    close(fd);
    return false;
  }
  void* memory = nullptr;
  if (mapped) {
    memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
      close(fd);
      return false;
    }
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(size));
  buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
  // The buffer made from the pool keeps its memory, so the pool can go at once.
  wl_shm_pool_destroy(pool);
  // The file is kept open for Clear and for unmapped Read and Write.
  fd_ = fd;
  static const wl_buffer_listener listener = {Released};
  wl_buffer_add_listener(buffer_, &listener, this);
  pixels_ = static_cast<std::uint32_t*>(memory);
  width_ = width;
  height_ = height;
  busy_ = false;
  return true;
}

bool ShmBuffer::Write(int x, int y, const std::uint32_t* pixels, std::size_t count) const {
  // Pixel (10, 2) in a buffer 100 pixels wide is at (2 x 100 + 10) x 4 = 840 bytes.
  const auto offset = static_cast<off_t>((static_cast<std::size_t>(y) * width_ + x) * 4);
  const std::size_t bytes = count * 4;
  if (pixels_ != nullptr) {
    std::memcpy(reinterpret_cast<char*>(pixels_) + offset, pixels, bytes);
    return true;
  }
  // A short write counts as a failure.
  return pwrite(fd_, pixels, bytes, offset) == static_cast<ssize_t>(bytes);
}

bool ShmBuffer::Read(int x, int y, std::uint32_t* pixels, std::size_t count) const {
  const auto offset = static_cast<off_t>((static_cast<std::size_t>(y) * width_ + x) * 4);
  const std::size_t bytes = count * 4;
  if (pixels_ != nullptr) {
    std::memcpy(pixels, reinterpret_cast<const char*>(pixels_) + offset, bytes);
    return true;
  }
  return pread(fd_, pixels, bytes, offset) == static_cast<ssize_t>(bytes);
}

void ShmBuffer::Clear() const {
  // Zeros in place: the file keeps its size, so the compositor's mapping of
  // it stays whole.
  fallocate(fd_, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0,
            static_cast<off_t>(static_cast<std::size_t>(width_) * height_ * 4));
}

void ShmBuffer::Destroy() {
  if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
  if (fd_ >= 0) close(fd_);
  fd_ = -1;
  if (pixels_ != nullptr) {
    // The mapping's length comes from width_ and height_, so it is freed before they are reset.
    munmap(pixels_, static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  }
  buffer_ = nullptr;
  pixels_ = nullptr;
  width_ = height_ = 0;
  busy_ = false;
}

}  // namespace noctiva
