#include "hosts/x11/x11_stage_output.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace noctiva {
namespace {

constexpr int kStageWidth = 640;
constexpr int kStageHeight = 480;
// The image that carries pixels to the server: a quarter of the stage at 32
// bits a pixel. A stage goes in four bands (fewer at fewer bits a pixel),
// each sent once the server has read the last.
constexpr std::size_t kBandBytes = std::size_t{kStageWidth} * kStageHeight;

// Writes each of `count` pixels of `bytes` bytes `times` times over.
template <std::size_t bytes>
void RepeatPixels(const std::uint8_t* from, int count, int times, std::uint8_t* to) {
  for (int i = 0; i < count; ++i, from += bytes) {
    for (int k = 0; k < times; ++k, to += bytes) std::memcpy(to, from, bytes);
  }
}

void RepeatPixels(int bytes, const std::uint8_t* from, int count, int times, std::uint8_t* to) {
  switch (bytes) {
    case 1:
      return RepeatPixels<1>(from, count, times, to);
    case 2:
      return RepeatPixels<2>(from, count, times, to);
    case 3:
      return RepeatPixels<3>(from, count, times, to);
    default:
      return RepeatPixels<4>(from, count, times, to);
  }
}

// How the server lays out the pixels of a window of this depth and visual.
PixelLayout LayoutOf(const xcb_setup_t* setup, const xcb_visualtype_t& visual, std::uint8_t depth) {
  PixelLayout layout;
  layout.redMask = visual.red_mask;
  layout.greenMask = visual.green_mask;
  layout.blueMask = visual.blue_mask;
  layout.depth = depth;
  layout.lsbFirst = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
  xcb_format_iterator_t formats = xcb_setup_pixmap_formats_iterator(setup);
  for (; formats.rem > 0; xcb_format_next(&formats)) {
    if (formats.data->depth == depth) {
      layout.bitsPerPixel = formats.data->bits_per_pixel;
      layout.scanlinePad = formats.data->scanline_pad;
    }
  }
  return layout;
}

// Row y of the whole stage reduced smoothly to width x height: each pixel the
// average of the box of stage pixels that falls on it.
void ReduceRow(const PixelView& source, std::uint32_t* out, int width, int height, int y) {
  const int y0 = y * source.height / height;
  const int y1 = std::max(y0 + 1, (y + 1) * source.height / height);
  for (int x = 0; x < width; ++x) {
    const int x0 = x * source.width / width;
    const int x1 = std::max(x0 + 1, (x + 1) * source.width / width);
    unsigned r = 0, g = 0, b = 0;
    for (int sy = y0; sy < y1; ++sy) {
      for (int sx = x0; sx < x1; ++sx) {
        const std::uint32_t pixel = source.At(sx, sy);
        r += (pixel >> 16) & 0xFF;
        g += (pixel >> 8) & 0xFF;
        b += pixel & 0xFF;
      }
    }
    const unsigned n = static_cast<unsigned>((y1 - y0) * (x1 - x0));
    *out++ = ((r + n / 2) / n) << 16 | ((g + n / 2) / n) << 8 | ((b + n / 2) / n);
  }
}

}  // namespace

X11StageOutput::~X11StageOutput() {
  BindDisplay({});
  if (shared_ != nullptr) shmdt(shared_);
}

std::string X11StageOutput::Open(std::uint8_t depth, xcb_visualid_t visual) {
  xcb_connection_t* c = display_.connection;
  const xcb_setup_t* setup = xcb_get_setup(c);
  const xcb_visualtype_t* type = FindVisual(display_.screen, visual);
  if (type == nullptr || type->_class != XCB_VISUAL_CLASS_TRUE_COLOR) {
    return "the window's colours are not true colour";
  }
  if (std::string error = format_.Set(LayoutOf(setup, *type, depth)); !error.empty()) {
    return error;
  }
  depth_ = depth;
  visual_ = visual;
  gc_ = xcb_generate_id(c);
  const std::uint32_t values[] = {format_.Pixel(0), 0};
  xcb_create_gc(c, gc_, window_, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, values);

  // The shared image, when the server shares memory with this process.
  const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
  if (shm == nullptr || !shm->present) return {};
  const int id = shmget(IPC_PRIVATE, kBandBytes, IPC_CREAT | 0600);
  if (id < 0) return {};
  void* memory = shmat(id, nullptr, 0);
  if (memory != reinterpret_cast<void*>(-1)) {
    const xcb_shm_seg_t segment = xcb_generate_id(c);
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_shm_attach_checked(c, segment, static_cast<std::uint32_t>(id), 0));
    if (error == nullptr) {
      segment_ = segment;
      shared_ = static_cast<std::uint8_t*>(memory);
    } else {
      std::free(error);
      shmdt(memory);
    }
  }
  // Gone with the last process that holds it: nothing is left behind however this one ends.
  shmctl(id, IPC_RMID, nullptr);
  return {};
}

void X11StageOutput::SetLayout(const StageLayout& layout) {
  layout_ = layout;
  DisplaySink sink;
  sink.width = layout.screenWidth;
  sink.height = layout.screenHeight;
  sink.fill = [this](int x, int y, int w, int h, std::uint32_t colour) {
    Fill(x, y, w, h, colour);
  };
  sink.put = [this](int x, int y, const PixelView& block) { Put(x, y, block); };
  BindDisplaySink(std::move(sink));
}

void X11StageOutput::FillWindow(int x, int y, int w, int h) { Fill(x, y, w, h, 0); }

void X11StageOutput::ShowAgain() {
  if (hidden_) return;
  shownAgain_ = Fill(0, 0, layout_.screenWidth, layout_.screenHeight, 0);
  if (!presented_.Empty()) Put(presentedX_, presentedY_, presented_);
}

void X11StageOutput::Exposed(std::uint32_t sequence) {
  // The server had read no more than the first request of the last showing
  // (setting the colour) when it exposed the window: the showing's fill and
  // stage came after, over what the exposure left black.
  const auto since = static_cast<std::int32_t>(sequence - shownAgain_);
  if (shownAgain_ != 0 && since <= 0) return;
  ShowAgain();
}

std::uint32_t X11StageOutput::Fill(int x, int y, int w, int h, std::uint32_t colour) {
  if (hidden_) return 0;
  xcb_rectangle_t area{static_cast<std::int16_t>(x), static_cast<std::int16_t>(y),
                       static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h)};
  if (x == 0 && y == 0 && w == layout_.screenWidth && h == layout_.screenHeight) {
    // The whole screen the show measures: every monitor, the whole window.
    area = {0, 0, static_cast<std::uint16_t>(layout_.windowWidth),
            static_cast<std::uint16_t>(layout_.windowHeight)};
  } else {
    area.x = static_cast<std::int16_t>(area.x + layout_.originX);
    area.y = static_cast<std::int16_t>(area.y + layout_.originY);
  }
  const std::uint32_t pixel = format_.Pixel(colour);
  const xcb_void_cookie_t first =
      xcb_change_gc(display_.connection, gc_, XCB_GC_FOREGROUND, &pixel);
  xcb_poly_fill_rectangle(display_.connection, window_, gc_, 1, &area);
  return first.sequence;
}

void X11StageOutput::Put(int x, int y, const PixelView& block) {
  presented_ = block;
  presentedX_ = x;
  presentedY_ = y;
  if (hidden_) return;
  if (layout_.reduced) {
    const int width = layout_.reducedWidth, height = layout_.reducedHeight;
    const int band = BandRows(width);
    const std::size_t stride = format_.Stride(width);
    row_.resize(static_cast<std::size_t>(width));
    for (int top = 0; top < height; top += band) {
      const int count = std::min(band, height - top);
      std::uint8_t* to = StartBand();
      for (int y = top; y < top + count; ++y, to += stride) {
        ReduceRow(block, row_.data(), width, height, y);
        format_.WriteRow(row_.data(), width, to);
      }
      SendBand(width, count, window_, layout_.reducedX, layout_.reducedY + top);
    }
  } else if (layout_.scale > 1) {
    PutEnlarged(x, y, block);
  } else {
    Upload(block, window_, layout_.originX + x, layout_.originY + y);
  }
}

bool X11StageOutput::OpenRender() {
  if (pictureScale_ == layout_.scale) return true;
  xcb_connection_t* c = display_.connection;
  if (stagePixmap_ == 0) {
    const xcb_query_extension_reply_t* render = xcb_get_extension_data(c, &xcb_render_id);
    if (render == nullptr || !render->present) return false;
    xcb_render_query_pict_formats_reply_t* formats =
        xcb_render_query_pict_formats_reply(c, xcb_render_query_pict_formats(c), nullptr);
    if (formats == nullptr) return false;
    xcb_render_pictformat_t format = 0;
    xcb_render_pictscreen_iterator_t screens =
        xcb_render_query_pict_formats_screens_iterator(formats);
    for (; screens.rem > 0 && format == 0; xcb_render_pictscreen_next(&screens)) {
      xcb_render_pictdepth_iterator_t depths = xcb_render_pictscreen_depths_iterator(screens.data);
      for (; depths.rem > 0 && format == 0; xcb_render_pictdepth_next(&depths)) {
        xcb_render_pictvisual_iterator_t visuals =
            xcb_render_pictdepth_visuals_iterator(depths.data);
        for (; visuals.rem > 0; xcb_render_pictvisual_next(&visuals)) {
          if (visuals.data->visual == visual_) format = visuals.data->format;
        }
      }
    }
    std::free(formats);
    if (format == 0) return false;
    stagePixmap_ = xcb_generate_id(c);
    xcb_create_pixmap(c, depth_, stagePixmap_, window_, kStageWidth, kStageHeight);
    stagePicture_ = xcb_generate_id(c);
    xcb_render_create_picture(c, stagePicture_, stagePixmap_, format, 0, nullptr);
    windowPicture_ = xcb_generate_id(c);
    xcb_render_create_picture(c, windowPicture_, window_, format, 0, nullptr);
    static constexpr char kNearest[] = "nearest";
    xcb_render_set_picture_filter(c, stagePicture_, sizeof kNearest - 1, kNearest, 0, nullptr);
  }
  // Window pixel (u, v) shows stage pixel (u / scale, v / scale).
  const auto fixed = [](double value) {
    return static_cast<xcb_render_fixed_t>(value * 65536 + 0.5);
  };
  const double inverse = 1.0 / layout_.scale;
  const xcb_render_transform_t transform{fixed(inverse), 0, 0, 0, fixed(inverse), 0, 0, 0,
                                         fixed(1)};
  xcb_render_set_picture_transform(c, stagePicture_, transform);
  pictureScale_ = layout_.scale;
  return true;
}

void X11StageOutput::PutEnlarged(int x, int y, const PixelView& block) {
  // The server's quick nearest-pixel copies take channels of at most 8 bits;
  // wider ones (30-bit windows) go through its slow general path, about 20 ms
  // a tick at 1920 x 1080, so those are enlarged here, as without RENDER.
  if (format_.widestChannel() > 8 || !OpenRender()) {
    PutEnlargedHere(layout_.originX + x, layout_.originY + y, block);
    return;
  }
  Upload(block, stagePixmap_, 0, 0);
  const int scale = layout_.scale;
  xcb_render_composite(display_.connection, XCB_RENDER_PICT_OP_SRC, stagePicture_, 0,
                       windowPicture_, 0, 0, 0, 0, static_cast<std::int16_t>(layout_.originX + x),
                       static_cast<std::int16_t>(layout_.originY + y),
                       static_cast<std::uint16_t>(block.width * scale),
                       static_cast<std::uint16_t>(block.height * scale));
}

void X11StageOutput::PutEnlargedHere(int x, int y, const PixelView& block) {
  const int scale = layout_.scale;
  const int width = block.width * scale, height = block.height * scale;
  const std::size_t stride = format_.Stride(width);
  const int band = BandRows(width);
  const int bytes = format_.bytesPerPixel();
  converted_.resize(static_cast<std::size_t>(block.width) * static_cast<std::size_t>(bytes));
  std::uint32_t* scratch = Scratch(block.width);
  for (int top = 0; top < height; top += band) {
    const int count = std::min(band, height - top);
    std::uint8_t* to = StartBand();
    for (int row = top; row < top + count; ++row, to += stride) {
      // Each stage row is converted once and its pixels written `scale` times
      // over; the rows below it in the same band are copies.
      if (row % scale != 0 && row != top) {
        std::memcpy(to, to - stride, stride);
        continue;
      }
      format_.WriteRow(WideRow(block, row / scale, scratch), block.width, converted_.data());
      RepeatPixels(bytes, converted_.data(), block.width, scale, to);
    }
    SendBand(width, count, window_, x, y + top);
  }
}

std::uint32_t* X11StageOutput::Scratch(int width) {
  if (wide_.size() < static_cast<std::size_t>(width)) wide_.resize(static_cast<std::size_t>(width));
  return wide_.data();
}

int X11StageOutput::BandRows(int width) const {
  std::size_t bytes = kBandBytes;
  if (shared_ == nullptr) {
    // Sent in the request itself: no larger than the server takes.
    const std::size_t maxBytes =
        std::size_t{xcb_get_maximum_request_length(display_.connection)} * 4 - 64;
    bytes = std::min(bytes, maxBytes);
  }
  return static_cast<int>(std::max<std::size_t>(1, bytes / format_.Stride(width)));
}

std::uint8_t* X11StageOutput::StartBand() {
  if (shared_ == nullptr) {
    band_.resize(kBandBytes);
    return band_.data();
  }
  WaitForServer();
  return shared_;
}

void X11StageOutput::SendBand(int width, int rows, xcb_drawable_t target, int x, int y) {
  xcb_connection_t* c = display_.connection;
  const auto w = static_cast<std::uint16_t>(width), h = static_cast<std::uint16_t>(rows);
  const auto dx = static_cast<std::int16_t>(x), dy = static_cast<std::int16_t>(y);
  if (shared_ == nullptr) {
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, target, gc_, w, h, dx, dy, 0, depth_,
                  static_cast<std::uint32_t>(format_.Stride(w) * h), band_.data());
    return;
  }
  xcb_shm_put_image(c, target, gc_, w, h, 0, 0, w, h, dx, dy, depth_, XCB_IMAGE_FORMAT_Z_PIXMAP, 0,
                    segment_, 0);
  serverReading_ = true;
}

void X11StageOutput::Upload(const PixelView& block, xcb_drawable_t target, int x, int y) {
  const int band = BandRows(block.width);
  std::uint32_t* scratch = Scratch(block.width);
  for (int top = 0; top < block.height; top += band) {
    const int count = std::min(band, block.height - top);
    const std::size_t stride = format_.Stride(block.width);
    std::uint8_t* to = StartBand();
    for (int row = top; row < top + count; ++row, to += stride) {
      format_.WriteRow(WideRow(block, row, scratch), block.width, to);
    }
    SendBand(block.width, count, target, x, y + top);
  }
}

void X11StageOutput::WaitForServer() {
  if (!serverReading_) return;
  // Requests run in order: once this one is answered, the image has been read.
  std::free(xcb_get_input_focus_reply(display_.connection, xcb_get_input_focus(display_.connection),
                                      nullptr));
  serverReading_ = false;
}

}  // namespace noctiva
