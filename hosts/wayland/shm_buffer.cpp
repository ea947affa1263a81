#include "hosts/wayland/shm_buffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>

namespace noctiva {

ShmBuffer::~ShmBuffer() { Destroy(); }

void ShmBuffer::Released(void* data, wl_buffer*) { static_cast<ShmBuffer*>(data)->busy_ = false; }

bool ShmBuffer::Create(wl_shm* shm, int width, int height) {
  Destroy();
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  // A fresh memory file reads as zeros: black, without touching a page.
  const int fd = memfd_create("noctiva2-buffer", MFD_CLOEXEC);
  if (fd < 0) return false;
  if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
    close(fd);
    return false;
  }
  void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    close(fd);
    return false;
  }
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<int32_t>(size));
  buffer_ = wl_shm_pool_create_buffer(pool, 0, width, height, width * 4, WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  static const wl_buffer_listener listener = {Released};
  wl_buffer_add_listener(buffer_, &listener, this);
  pixels_ = static_cast<std::uint32_t*>(memory);
  width_ = width;
  height_ = height;
  busy_ = false;
  return true;
}

void ShmBuffer::Destroy() {
  if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
  if (pixels_ != nullptr) {
    munmap(pixels_, static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  }
  buffer_ = nullptr;
  pixels_ = nullptr;
  width_ = height_ = 0;
  busy_ = false;
}

}  // namespace noctiva
