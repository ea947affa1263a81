#include "tools/render/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace noctiva {

std::string WritePng(const std::string& path, const PixelView& pixels) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return path + ": " + std::strerror(errno);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(static_cast<std::size_t>(pixels.width) * 3);
  std::string error;
  if (info == nullptr) {
    error = path + ": out of memory";
  } else if (setjmp(png_jmpbuf(png))) {
    error = path + ": cannot write PNG";
  } else {
    png_init_io(png, file);
    png_set_IHDR(png, info, pixels.width, pixels.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < pixels.height; ++y) {
      const std::uint32_t* in = pixels.Row(y);
      for (int x = 0; x < pixels.width; ++x) {
        row[3 * x] = static_cast<png_byte>(in[x] >> 16);
        row[3 * x + 1] = static_cast<png_byte>(in[x] >> 8);
        row[3 * x + 2] = static_cast<png_byte>(in[x]);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  if (std::fclose(file) != 0 && error.empty()) error = path + ": " + std::strerror(errno);
  return error;
}

}  // namespace noctiva
