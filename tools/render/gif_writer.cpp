/*
 * Writes an animated GIF through giflib into an OutputFile. Open writes the header, a colour table
 * of 256 greys and the looping extension. Add writes each frame as a graphics-control block plus
 * only the rectangle that changed since the frame before. Finish closes giflib and commits the
 * file. Each failure goes through Failed, which closes giflib, abandons the output and reports the
 * first write error, or ENOMEM when none was recorded.
 */
#include "tools/render/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace noctiva {

// The file giflib writes through; keeps the error number of a failed write.
struct GifSink {
  GifFileType* gif = nullptr;
  std::FILE* file = nullptr;
  int error = 0;
};

namespace {

int WriteBytes(GifFileType* gif, const GifByteType* data, int length) {
  auto* sink = static_cast<GifSink*>(gif->UserData);
  const std::size_t written = std::fwrite(data, 1, static_cast<std::size_t>(length), sink->file);
  if (written != static_cast<std::size_t>(length) && sink->error == 0) {
    // Only the first failure is kept, and a short write with errno at zero is reported as EIO.
    // Returning the short count lets giflib see that the write failed.
    sink->error = errno != 0 ? errno : EIO;
  }
  return static_cast<int>(written);
}

// The smallest rectangle holding every pixel that differs between two frames of
// one size; a single pixel when nothing changed, since a frame needs a picture.
struct Rect {
  int x, y, w, h;
};

Rect ChangedRect(const GreyFrame& before, const GreyFrame& after) {
  int left = after.width, right = -1, top = after.height, bottom = -1;
  for (int y = 0; y < after.height; ++y) {
    const std::uint8_t* a = &before.pixels[static_cast<std::size_t>(y) * after.width];
    const std::uint8_t* b = &after.pixels[static_cast<std::size_t>(y) * after.width];
    const auto [first, ignored] = std::mismatch(a, a + after.width, b);
    if (first == a + after.width) continue;
    int last = after.width - 1;
    while (a[last] == b[last]) --last;
    left = std::min(left, static_cast<int>(first - a));
    right = std::max(right, last);
    top = std::min(top, y);
    bottom = y;
  }
  // When nothing changed, a 1 x 1 frame at the origin repeats that pixel's unchanged value.
  if (right < 0) return {0, 0, 1, 1};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

GifWriter::GifWriter() : sink_(std::make_unique<GifSink>()) {}

GifWriter::~GifWriter() {
  if (sink_->gif != nullptr) EGifCloseFile(sink_->gif, nullptr);
}

std::string GifWriter::Failed() {
  const int error = sink_->error;
  if (sink_->gif != nullptr) EGifCloseFile(sink_->gif, nullptr);
  sink_->gif = nullptr;
  out_.Abandon();
  return error != 0 ? out_.Failure(error) : out_.Failure(ENOMEM);
}

std::string GifWriter::Open(const std::string& path, int width, int height, int delay) {
  if (std::string error = out_.Open(path); !error.empty()) return error;
  sink_->file = out_.File();
  delay_ = delay;
  int error = 0;
  sink_->gif = EGifOpen(sink_.get(), WriteBytes, &error);
  if (sink_->gif == nullptr) return Failed();
  GifColorType greys[256];
  for (int i = 0; i < 256; ++i) {
    const auto level = static_cast<GifByteType>(i);
    greys[i] = {level, level, level};
  }
  ColorMapObject* map = GifMakeMapObject(256, greys);
  // GIF89a is needed for the graphics-control and application extensions written below.
  EGifSetGifVersion(sink_->gif, true);
  const bool started =
      map != nullptr && EGifPutScreenDesc(sink_->gif, width, height, 8, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  // The application extension that makes viewers loop the animation forever.
  static const GifByteType kLoopForever[3] = {1, 0, 0};
  // The NETSCAPE2.0 block's sub-block 1, with a loop count of zero, means repeat forever.
  if (!started || EGifPutExtensionLeader(sink_->gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
      EGifPutExtensionBlock(sink_->gif, 11, "NETSCAPE2.0") != GIF_OK ||
      EGifPutExtensionBlock(sink_->gif, 3, kLoopForever) != GIF_OK ||
      EGifPutExtensionTrailer(sink_->gif) != GIF_OK) {
    return Failed();
  }
  // Empty pixels mark that no frame has been written yet, so the first Add sends the whole
  // picture.
  previous_ = GreyFrame{width, height, {}};
  return {};
}

std::string GifWriter::Add(const GreyFrame& frame) {
  if (frame.pixels.empty()) {
    sink_->error = ENOMEM;
    return Failed();
  }
  const Rect rect = previous_.pixels.empty() ? Rect{0, 0, frame.width, frame.height}
                                             : ChangedRect(previous_, frame);
  // DISPOSE_DO_NOT leaves each frame on screen, which is what lets the next frame carry only its
  // changed rectangle.
  GraphicsControlBlock control{DISPOSE_DO_NOT, false, delay_, NO_TRANSPARENT_COLOR};
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  if (EGifPutExtension(sink_->gif, GRAPHICS_EXT_FUNC_CODE, 4, extension) != GIF_OK ||
      EGifPutImageDesc(sink_->gif, rect.x, rect.y, rect.w, rect.h, false, nullptr) != GIF_OK) {
    return Failed();
  }
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    // EGifPutLine takes a non-const pointer. Rows lie frame.width bytes apart with no padding.
    auto* row = const_cast<GifPixelType*>(&frame.pixels[static_cast<std::size_t>(y) * frame.width]);
    if (EGifPutLine(sink_->gif, row + rect.x, rect.w) != GIF_OK) return Failed();
  }
  previous_ = frame;
  return {};
}

std::string GifWriter::Finish() {
  int error = 0;
  const bool closed = EGifCloseFile(sink_->gif, &error) == GIF_OK;
  // Cleared at once so that neither Failed nor the destructor closes it a second time.
  sink_->gif = nullptr;
  if (!closed) return Failed();
  return out_.Commit();
}

}  // namespace noctiva
