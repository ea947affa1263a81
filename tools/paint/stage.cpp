#include "tools/paint/stage.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "pictures/palette.h"
#include "tools/paint/output_file.h"

namespace noctiva::paint {

Stage::Stage(int width, int height, std::uint32_t fill)
    : width_(width), height_(height), rgb_(static_cast<std::size_t>(width) * height, fill) {}

template <typename Op>
void Stage::Apply(const Picture& p, int x, int y, int w, int h, Op op) {
  const CatalogueEntry& e = *p.entry;
  for (int j = 0; j < std::min(e.height, h); ++j) {
    int sy = y + j;
    if (sy < 0 || sy >= height_) continue;
    for (int i = 0; i < std::min(e.width, w); ++i) {
      int sx = x + i;
      if (sx < 0 || sx >= width_) continue;
      std::uint32_t& d = rgb_[static_cast<std::size_t>(sy) * width_ + sx];
      d = op(d, kPalette[p.pixels[static_cast<std::size_t>(j) * e.width + i]]);
    }
  }
}

void Stage::Copy(const Picture& p, int x, int y, int w, int h) {
  Apply(p, x, y, w, h, [](std::uint32_t, std::uint32_t s) { return s; });
}
void Stage::Mask(const Picture& p, int x, int y, int w, int h) {
  Apply(p, x, y, w, h, [](std::uint32_t d, std::uint32_t s) { return d & s; });
}
void Stage::Overlay(const Picture& p, int x, int y, int w, int h) {
  Apply(p, x, y, w, h, [](std::uint32_t d, std::uint32_t s) { return d | s; });
}
void Stage::Pair(const Picture& colour, const Picture& mask, int x, int y, int w, int h) {
  Mask(mask, x, y, w, h);
  Overlay(colour, x, y, w, h);
}

void Stage::Paste(const Stage& other, int x, int y) {
  for (int j = 0; j < other.height_; ++j)
    for (int i = 0; i < other.width_; ++i)
      if (x + i >= 0 && x + i < width_ && y + j >= 0 && y + j < height_)
        rgb_[static_cast<std::size_t>(y + j) * width_ + x + i] =
            other.rgb_[static_cast<std::size_t>(j) * other.width_ + i];
}

void Stage::Fill(int x, int y, int w, int h, std::uint32_t rgb) {
  for (int j = std::max(y, 0); j < std::min(y + h, height_); ++j)
    for (int i = std::max(x, 0); i < std::min(x + w, width_); ++i)
      rgb_[static_cast<std::size_t>(j) * width_ + i] = rgb;
}

Stage Stage::Zoomed(int factor) const {
  Stage out(width_ * factor, height_ * factor);
  for (int y = 0; y < out.height_; ++y)
    for (int x = 0; x < out.width_; ++x)
      out.rgb_[static_cast<std::size_t>(y) * out.width_ + x] =
          rgb_[static_cast<std::size_t>(y / factor) * width_ + x / factor];
  return out;
}

namespace {

// What libpng reported when it gave up, kept where the caller can read it.
struct PngFailure {
  int error_number = 0;  // errno when the failure was an error of the file
  char message[128] = {};
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  failure->error_number = errno;
  std::snprintf(failure->message, sizeof failure->message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// libpng reports a failure by jumping back here, past every frame in between:
// this function holds nothing that needs destroying, and the row buffer
// belongs to the caller.
bool EncodeRows(png_structp png, png_infop info, std::FILE* file, const std::uint32_t* rgb,
                int width, int height, png_bytep row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint32_t c = rgb[static_cast<std::size_t>(y) * width + x];
      row[x * 3] = static_cast<png_byte>(c >> 16);
      row[x * 3 + 1] = static_cast<png_byte>(c >> 8);
      row[x * 3 + 2] = static_cast<png_byte>(c);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::string Stage::EncodePng(std::FILE* file) const {
  std::vector<png_byte> row(static_cast<std::size_t>(width_) * 3);
  PngFailure failure;
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    return "out of memory";
  }
  errno = 0;
  const bool written = EncodeRows(png, info, file, rgb_.data(), width_, height_, row.data());
  png_destroy_write_struct(&png, &info);
  if (written) return {};
  return failure.error_number != 0 ? std::strerror(failure.error_number) : failure.message;
}

std::string Stage::WritePng(const std::string& path) const {
  return WriteWholeFile(path, [this](std::FILE* file) { return EncodePng(file); });
}

const Picture& Find(const PictureSet& set, Sheet sheet, const char* name, int index) {
  const CatalogueEntry* e = FindEntry(sheet, name, index);
  if (e == nullptr) throw std::logic_error(std::string("no picture ") + name);
  return set.pictures()[e - Catalogue().data()];
}

}  // namespace noctiva::paint
