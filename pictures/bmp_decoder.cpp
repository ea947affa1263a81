#include "pictures/bmp_decoder.h"

#include <algorithm>
#include <cstring>

namespace noctiva {
namespace {

constexpr int kMaxSide = 16384;

std::uint32_t Read16(std::span<const std::uint8_t> bytes, std::size_t at) {
  return bytes[at] | (bytes[at + 1] << 8);
}
std::uint32_t Read32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return Read16(bytes, at) | (Read16(bytes, at + 2) << 16);
}

// Runs the RLE8 stream, handing each span of pixels to the sink's Fill (a
// repeated value) or Copy (literal values) with the row counted from the top of
// the picture: the stream's first row is the bottom one. The sizes are held in
// locals, which the sink's stores cannot alias.
template <typename Sink>
std::string DecodeRle8(const BmpInfo& picture, Sink sink) {
  const std::span<const std::uint8_t> data = picture.data;
  const int width = picture.width;
  const int height = picture.height;
  std::size_t at = 0;
  int x = 0;
  int row = 0;  // rows done, from the bottom
  // Pixels the stream passes over (a line ended early, a delta, the end of the
  // bitmap) take palette entry 0, each written once.
  const auto skipTo = [&](int toX, int toRow) {
    for (; row < toRow && row < height; ++row, x = 0) {
      if (x < width) sink.Fill(x, height - 1 - row, width - x, 0);
    }
    if (row < height && x < toX) sink.Fill(x, height - 1 - row, toX - x, 0);
    x = toX;
  };
  while (true) {
    if (at + 2 > data.size()) return "truncated RLE8 data: no end-of-bitmap mark";
    const int count = data[at];
    const int value = data[at + 1];
    at += 2;
    if (count > 0) {
      if (row >= height) return "RLE8 run below the last row";
      if (x + count > width) return "RLE8 run past the end of a row";
      sink.Fill(x, height - 1 - row, count, static_cast<std::uint8_t>(value));
      x += count;
      continue;
    }
    switch (value) {
      case 0:  // end of line
        skipTo(0, row + 1);
        break;
      case 1:  // end of bitmap
        skipTo(0, height);
        return {};
      case 2: {  // delta: move right and up
        if (at + 2 > data.size()) return "truncated RLE8 delta";
        const int toX = x + data[at];
        const int toRow = row + data[at + 1];
        at += 2;
        if (toX > width || toRow > height) return "RLE8 delta past the image";
        if (toRow == height && toX > 0) return "RLE8 delta past the image";
        skipTo(toX, toRow);
        break;
      }
      default: {  // absolute run of `value` bytes, padded to an even length
        const std::size_t padded = value + (value & 1);
        if (at + padded > data.size()) return "truncated RLE8 absolute run";
        if (row >= height) return "RLE8 run below the last row";
        if (x + value > width) return "RLE8 run past the end of a row";
        sink.Copy(x, height - 1 - row, data.subspan(at, value));
        x += value;
        at += padded;
        break;
      }
    }
  }
}

struct IndexSink {
  IndexedPicture* picture;
  void Fill(int x, int y, int count, std::uint8_t value) {
    std::fill_n(picture->indices.begin() + static_cast<std::ptrdiff_t>(y) * picture->width + x,
                count, value);
  }
  void Copy(int x, int y, std::span<const std::uint8_t> values) {
    std::copy(values.begin(), values.end(),
              picture->indices.begin() + static_cast<std::ptrdiff_t>(y) * picture->width + x);
  }
};

// Long runs are bandwidth-bound: let the widest stores an x86 processor offers
// fill them. Choosing the clone at load time needs ELF's indirect functions;
// Windows executables and other processors (ARM) take the default build.
#if defined(__ELF__) && (defined(__x86_64__) || defined(__i386__))
__attribute__((target_clones("avx2", "default")))
#endif
void FillLong(std::uint32_t* out, int count, std::uint32_t pixel) {
  for (int i = 0; i < count; ++i) out[i] = pixel;
}

void FillLong(std::uint8_t* out, int count, std::uint8_t level) {
  std::memset(out, level, static_cast<std::size_t>(count));
}

// Holds its own copies of the surface's layout and of the palette, which the
// pixel stores cannot alias. `Pixel` is the surface's form: 32-bit pixels, or
// one grey level a byte (then `palette` holds each entry's level, and
// `colourUsed` hears of any entry that is not a grey).
template <typename Pixel>
struct PixelSink {
  Pixel* pixels;
  int pitch;
  int width;
  std::array<Pixel, 256> palette;
  std::array<bool, 256> colour{};
  bool* colourUsed = nullptr;
  static constexpr bool kGrey = sizeof(Pixel) == 1;
  // The stream writes each row from left to right, and every pixel after a run
  // is written again later (by the next runs, or as a skipped pixel). So a short
  // run may spill into the rest of its own row: one fixed-size store is quicker
  // than an exact fill, and most runs are short.
  static constexpr int kShortRun = 32;
  Pixel* Row(int y) const { return pixels + static_cast<std::ptrdiff_t>(y) * pitch; }
  void Fill(int x, int y, int count, std::uint8_t value) {
    Pixel* out = Row(y) + x;
    const Pixel pixel = palette[value];
    if constexpr (kGrey) *colourUsed |= colour[value];
    if (count <= kShortRun && width - x >= kShortRun) {
      for (int i = 0; i < kShortRun; ++i) out[i] = pixel;
    } else {
      FillLong(out, count, pixel);
    }
  }
  void Copy(int x, int y, std::span<const std::uint8_t> values) {
    Pixel* out = Row(y) + x;
    for (const std::uint8_t value : values) {
      if constexpr (kGrey) *colourUsed |= colour[value];
      *out++ = palette[value];
    }
  }
};

// Decodes into a surface of either form; a grey surface reports in
// `colourUsed` whether the picture needed an entry that is not a grey.
std::string DecodeInto(const BmpInfo& info, const PixelView& surface, bool& colourUsed) {
  colourUsed = false;
  if (surface.grey != nullptr) {
    PixelSink<std::uint8_t> sink{surface.grey, surface.pitch, surface.width, {}, {}, &colourUsed};
    for (int i = 0; i < 256; ++i) {
      const std::uint32_t entry = info.palette[i];
      sink.palette[i] = static_cast<std::uint8_t>(entry);
      sink.colour[i] = !IsGrey(entry);
    }
    return DecodeRle8(info, sink);
  }
  return DecodeRle8(
      info, PixelSink<std::uint32_t>{surface.pixels, surface.pitch, surface.width, info.palette});
}

}  // namespace

std::string ReadBmpInfo(std::span<const std::uint8_t> file, BmpInfo& info) {
  constexpr std::size_t kFileHeader = 14;
  constexpr std::size_t kInfoHeader = 40;
  if (file.size() < kFileHeader + kInfoHeader) return "file too short for the bitmap headers";
  if (file[0] != 'B' || file[1] != 'M') return "not a bitmap file (no BM signature)";
  if (Read32(file, 14) != kInfoHeader) return "information header is not 40 bytes";
  const std::int32_t width = static_cast<std::int32_t>(Read32(file, 18));
  const std::int32_t height = static_cast<std::int32_t>(Read32(file, 22));
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    return "picture size out of range (RLE8 rows must be stored bottom-up)";
  }
  if (Read16(file, 26) != 1) return "plane count is not 1";
  if (Read16(file, 28) != 8) return "not 8 bits per pixel";
  if (Read32(file, 30) != 1) return "not RLE8 compressed";
  std::uint32_t colours = Read32(file, 46);
  if (colours == 0) colours = 256;
  if (colours > 256) return "palette has more than 256 entries";
  const std::size_t paletteEnd = kFileHeader + kInfoHeader + 4 * static_cast<std::size_t>(colours);
  const std::uint32_t offset = Read32(file, 10);
  if (paletteEnd > file.size() || offset < paletteEnd || offset > file.size()) {
    return "palette or pixel data outside the file";
  }
  std::uint32_t size = Read32(file, 34);
  if (size == 0 || size > file.size() - offset)
    size = static_cast<std::uint32_t>(file.size() - offset);
  info.width = width;
  info.height = height;
  info.palette.fill(0);
  for (std::uint32_t i = 0; i < colours; ++i) {
    const std::size_t at = kFileHeader + kInfoHeader + 4 * i;
    info.palette[i] = (file[at + 2] << 16) | (file[at + 1] << 8) | file[at];
  }
  info.data = file.subspan(offset, size);
  return {};
}

std::string DecodeBmpIndices(std::span<const std::uint8_t> file, IndexedPicture& picture) {
  BmpInfo info;
  if (std::string error = ReadBmpInfo(file, info); !error.empty()) return error;
  picture.width = info.width;
  picture.height = info.height;
  picture.indices.assign(static_cast<std::size_t>(info.width) * info.height, 0);
  return DecodeRle8(info, IndexSink{&picture});
}

std::string DecodeBmpPixels(std::span<const std::uint8_t> file, const PixelView& surface) {
  BmpInfo info;
  if (std::string error = ReadBmpInfo(file, info); !error.empty()) return error;
  if (surface.Empty() || surface.width != info.width || surface.height != info.height) {
    return "surface size differs from the picture's";
  }
  bool colourUsed = false;
  std::string error = DecodeInto(info, surface, colourUsed);
  if (error.empty() && colourUsed) error = kColoursInGreySurface;
  return error;
}

}  // namespace noctiva
