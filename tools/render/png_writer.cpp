/*
 * Writes a PixelView as an 8-bit RGB PNG through an OutputFile, returning the failure message from
 * Open, from libpng or from Commit. libpng reaches the open stdio file only through WriteData and
 * FlushData, which keep errno in a PngSink before calling png_error. Fail then jumps back to the
 * setjmp in WritePng, which turns the kept error into a message.
 */
#include "tools/render/png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "tools/render/output_file.h"

namespace noctiva {
namespace {

// What the write callbacks saw; libpng's own messages are not printed, the
// caller reports the failure in one line.
struct PngSink {
  std::FILE* file;
  int error = 0;
};

void WriteData(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  if (std::fwrite(data, 1, length, sink->file) != length) {
    // A short write need not set errno, so EIO is reported when it is zero.
    sink->error = errno != 0 ? errno : EIO;
    png_error(png, "write failed");
  }
}

void FlushData(png_structp png) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  if (std::fflush(sink->file) != 0) {
    sink->error = errno;
    png_error(png, "write failed");
  }
}

// libpng's error handler must not return: png_longjmp lands on the setjmp in WritePng with the
// value 1.
[[noreturn]] void Fail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void Ignore(png_structp, png_const_charp) {}

}  // namespace

std::string WritePng(const std::string& path, const PixelView& pixels) {
  OutputFile out;
  if (std::string error = out.Open(path); !error.empty()) return error;
  PngSink sink{out.File()};
  // One packed RGB row, three bytes a pixel, reused for every row.
  std::vector<png_byte> row(static_cast<std::size_t>(pixels.width) * 3);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Ignore);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return out.Failure(ENOMEM);
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return out.Failure(sink.error != 0 ? sink.error : EIO);
  }
  png_set_write_fn(png, &sink, WriteData, FlushData);
  png_set_IHDR(png, info, pixels.width, pixels.height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < pixels.height; ++y) {
    const std::uint32_t* in = pixels.Row(y);
    for (int x = 0; x < pixels.width; ++x) {
      // Each 0x00RRGGBB pixel is split by shifts, e.g. 0x00123456 gives 0x12, 0x34, 0x56; the cast
      // drops the higher bits.
      row[3 * x] = static_cast<png_byte>(in[x] >> 16);
      row[3 * x + 1] = static_cast<png_byte>(in[x] >> 8);
      row[3 * x + 2] = static_cast<png_byte>(in[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out.Commit();
}

}  // namespace noctiva
