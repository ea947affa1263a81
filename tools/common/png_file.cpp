#include "tools/common/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "tools/common/output_file.h"

namespace noctiva {
namespace {

// What the write callbacks and the error handler saw, kept where the caller
// can read it after libpng gave up.
struct PngSink {
  std::FILE* file;
  int error = 0;  // errno when a write of the file failed
  char message[128] = {};
};

void WriteData(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, length, sink->file) != length) {
    sink->error = errno != 0 ? errno : EIO;
    png_error(png, "write failed");
  }
}

void FlushData(png_structp png) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  if (std::fflush(sink->file) != 0) {
    sink->error = errno != 0 ? errno : EIO;
    png_error(png, "write failed");
  }
}

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, sizeof sink->message, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// libpng reports a failure by jumping back here, past every frame in between:
// this function holds nothing that needs destroying, and the row buffer
// belongs to the caller.
bool EncodeRows(png_structp png, png_infop info, PngSink* sink, const std::uint32_t* pixels,
                int width, int height, int pitch, png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, sink, WriteData, FlushData);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const std::uint32_t* in = pixels + static_cast<std::ptrdiff_t>(y) * pitch;
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<png_byte>(in[x] >> 16);
      row[3 * x + 1] = static_cast<png_byte>(in[x] >> 8);
      row[3 * x + 2] = static_cast<png_byte>(in[x]);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::string EncodePng(std::FILE* file, const std::uint32_t* pixels, int width, int height,
                      int pitch) {
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
  PngSink sink{file};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, OnError, OnWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return std::strerror(ENOMEM);
  }
  const bool written = EncodeRows(png, info, &sink, pixels, width, height, pitch, row.data());
  png_destroy_write_struct(&png, &info);
  if (written) return {};
  return sink.error != 0 ? std::strerror(sink.error) : sink.message;
}

std::string WritePngFile(const std::string& path, const std::uint32_t* pixels, int width,
                         int height, int pitch) {
  return WriteWholeFile(
      path, [&](std::FILE* file) { return EncodePng(file, pixels, width, height, pitch); });
}

}  // namespace noctiva
