// libFuzzer target for the picture decoder. Each input is taken as a bitmap
// file and held to the decoder's contract:
// - every call either succeeds or returns one line saying what is wrong, and
//   both decoders agree on which;
// - on success the display-format pixels are the palette colours of the
//   decoded indices;
// - nothing is written outside the picture: not into the padding at the end of
//   each surface row, not past the last row, not even when decoding fails;
// - a surface of another size is refused and left untouched.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "pictures/bmp_decoder.h"

namespace {

using noctiva::BmpInfo;
using noctiva::IndexedPicture;
using noctiva::PixelView;

// Palette colours are 0x00RRGGBB, so this value is never one of them.
constexpr std::uint32_t kUntouched = 0xA5A5A5A5;
// Room around the picture in every surface: padding on each row and spare rows.
constexpr int kPadding = 5;
// Headers may ask for pictures of up to 16384 x 16384; past this size an input
// only measures how fast memory is filled, so only its headers are checked.
constexpr std::size_t kMaxPixels = 1 << 20;

[[noreturn]] void Broken(const char* what, const std::string& detail = {}) {
  std::fprintf(stderr, "decoder contract broken: %s %s\n", what, detail.c_str());
  std::abort();
}

void CheckMessage(const std::string& error) {
  if (error.empty() || error.find('\n') != std::string::npos)
    Broken("error is not one line:", error);
}

// A surface of width x height inside a buffer with padding on every row and
// spare rows below, all marked untouched.
struct Surface {
  Surface(int width, int height)
      : buffer(static_cast<std::size_t>(width + kPadding) * (height + kPadding), kUntouched),
        view{buffer.data(), width, height, width + kPadding} {}
  std::vector<std::uint32_t> buffer;
  PixelView view;

  bool Inside(std::size_t at) const {
    const std::size_t row = at / view.pitch, column = at % view.pitch;
    return row < static_cast<std::size_t>(view.height) &&
           column < static_cast<std::size_t>(view.width);
  }
  void CheckOutsideUntouched(const char* when) const {
    for (std::size_t at = 0; at < buffer.size(); ++at) {
      if (!Inside(at) && buffer[at] != kUntouched) Broken("wrote outside the picture", when);
    }
  }
  void CheckAllUntouched(const char* when) const {
    for (std::uint32_t pixel : buffer) {
      if (pixel != kUntouched) Broken("wrote into a surface it refused", when);
    }
  }
};

// The same for a grey surface of one byte per pixel.
struct GreySurface {
  static constexpr std::uint8_t kUntouchedLevel = 0xA5;
  GreySurface(int width, int height)
      : buffer(static_cast<std::size_t>(width + kPadding) * (height + kPadding), kUntouchedLevel),
        view{nullptr, width, height, width + kPadding, buffer.data()} {}
  std::vector<std::uint8_t> buffer;
  PixelView view;

  void CheckOutsideUntouched(const char* when) const {
    for (std::size_t at = 0; at < buffer.size(); ++at) {
      const std::size_t row = at / view.pitch, column = at % view.pitch;
      const bool inside = row < static_cast<std::size_t>(view.height) &&
                          column < static_cast<std::size_t>(view.width);
      if (!inside && buffer[at] != kUntouchedLevel) Broken("wrote outside a grey picture", when);
    }
  }
};

void CheckWrongSizesRefused(std::span<const std::uint8_t> file, int width, int height) {
  const int sizes[][2] = {{width + 1, height}, {width, height - 1}};
  for (const auto& size : sizes) {
    Surface surface(size[0], size[1]);
    CheckMessage(noctiva::DecodeBmpPixels(file, surface.view));
    surface.CheckAllUntouched("of the wrong size");
  }
  CheckMessage(noctiva::DecodeBmpPixels(file, PixelView{nullptr, width, height, width}));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> file(data, size);
  BmpInfo info;
  const std::string header_error = noctiva::ReadBmpInfo(file, info);
  if (!header_error.empty()) {
    CheckMessage(header_error);
    IndexedPicture picture;
    if (noctiva::DecodeBmpIndices(file, picture) != header_error) {
      Broken("index decoding disagrees on the headers:", header_error);
    }
    Surface surface(4, 4);
    if (noctiva::DecodeBmpPixels(file, surface.view) != header_error) {
      Broken("pixel decoding disagrees on the headers:", header_error);
    }
    surface.CheckAllUntouched("with bad headers");
    return 0;
  }
  if (static_cast<std::size_t>(info.width) * info.height > kMaxPixels) return 0;

  IndexedPicture picture;
  const std::string index_error = noctiva::DecodeBmpIndices(file, picture);
  Surface surface(info.width, info.height);
  const std::string pixel_error = noctiva::DecodeBmpPixels(file, surface.view);
  if (index_error != pixel_error) {
    Broken("the two decoders disagree:", "'" + index_error + "' and '" + pixel_error + "'");
  }
  surface.CheckOutsideUntouched(index_error.empty() ? "on success" : "on failure");
  CheckWrongSizesRefused(file, info.width, info.height);
  GreySurface grey(info.width, info.height);
  const std::string grey_error = noctiva::DecodeBmpPixels(file, grey.view);
  grey.CheckOutsideUntouched(grey_error.empty() ? "on success" : "on failure");
  bool coloured = false;
  if (index_error.empty()) {
    for (const std::uint8_t index : picture.indices) {
      coloured |= !noctiva::IsGrey(info.palette[index]);
    }
  }
  if (grey_error != (coloured ? std::string(noctiva::kColoursInGreySurface) : index_error)) {
    Broken("grey decoding disagrees:", "'" + grey_error + "' and '" + index_error + "'");
  }
  if (!index_error.empty()) {
    CheckMessage(index_error);
    return 0;
  }

  if (picture.width != info.width || picture.height != info.height ||
      picture.indices.size() != static_cast<std::size_t>(info.width) * info.height) {
    Broken("decoded indices are not the picture's size");
  }
  for (int y = 0; y < picture.height; ++y) {
    const std::uint32_t* row = surface.view.Row(y);
    for (int x = 0; x < picture.width; ++x) {
      if (row[x] != info.palette[picture.At(x, y)]) {
        Broken("pixel is not the palette colour of its index at",
               std::to_string(x) + "," + std::to_string(y));
      }
      if (!coloured && grey.view.GreyRow(y)[x] * 0x010101u != row[x]) {
        Broken("grey pixel is not the palette level of its index at",
               std::to_string(x) + "," + std::to_string(y));
      }
    }
  }
  return 0;
}
