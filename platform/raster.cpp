#include "platform/raster.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace noctiva {
namespace {

enum class Kind : std::uint8_t { none, dc, bitmap, brush };

// One slot per object. A handle carries the slot's number in its low 16 bits and
// the slot's generation above them, so that a handle to a released object never
// reaches the object that later reuses its slot.
struct Object {
  Kind kind = Kind::none;
  bool stock = false;
  std::uint16_t generation = 1;
  // Device context: the display, or the bitmap selected into it, and its brush.
  bool display = false;
  HBITMAP bitmap = 0;
  HBRUSH brush = 0;
  // Bitmap.
  std::vector<std::uint32_t> pixels;
  int width = 0;
  int height = 0;
  // Brush, as 0x00RRGGBB.
  std::uint32_t colour = 0;
};

struct Objects {
  std::vector<Object> slots;
  std::vector<std::uint16_t> free;
  DisplayBinding display;
  DisplaySink sink;
  HBITMAP stockBitmap = 0;  // the 1 x 1 bitmap a new memory context starts with
  HBRUSH stockBrush = 0;    // the white brush a new context starts with
  int live = 0;

  Objects() {
    slots.reserve(64);
    stockBitmap = NewBitmap(1, 1, true);
    stockBrush = NewBrush(0xFFFFFF, true);
  }

  Handle Allocate(Kind kind, bool isStock) {
    std::uint16_t slot;
    if (!free.empty()) {
      slot = free.back();
      free.pop_back();
    } else {
      if (slots.size() >= 0xFFFF) return 0;
      slot = static_cast<std::uint16_t>(slots.size());
      slots.emplace_back();
    }
    Object& object = slots[slot];
    const std::uint16_t generation = object.generation;
    object = Object{};
    object.generation = generation;
    object.kind = kind;
    object.stock = isStock;
    if (!isStock) ++live;
    return (static_cast<Handle>(generation) << 16) | (slot + 1u);
  }

  HBITMAP NewBitmap(int width, int height, bool isStock) {
    const Handle handle = Allocate(Kind::bitmap, isStock);
    if (handle == 0) return 0;
    Object& bitmap = slots[(handle & 0xFFFF) - 1];
    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.assign(static_cast<std::size_t>(width) * height, 0);
    return handle;
  }

  HBRUSH NewBrush(std::uint32_t colour, bool isStock) {
    const Handle handle = Allocate(Kind::brush, isStock);
    if (handle != 0) slots[(handle & 0xFFFF) - 1].colour = colour;
    return handle;
  }

  Object* Find(Handle handle, Kind kind) {
    const std::uint32_t slot = handle & 0xFFFF;
    if (slot == 0 || slot > slots.size()) return nullptr;
    Object& object = slots[slot - 1];
    if (object.kind != kind || object.generation != (handle >> 16)) return nullptr;
    return &object;
  }

  void Release(Handle handle) {
    Object& object = slots[(handle & 0xFFFF) - 1];
    if (!object.stock) --live;
    const std::uint16_t next =
        static_cast<std::uint16_t>(object.generation == 0xFFFF ? 1 : object.generation + 1);
    object = Object{};
    object.generation = next;
    free.push_back(static_cast<std::uint16_t>((handle & 0xFFFF) - 1));
  }

  PixelView Pixels(const Object& dc) {
    if (dc.display && sink.put) return PixelView{nullptr, sink.width, sink.height, 0};
    if (dc.display) return display.pixels;
    Object* bitmap = Find(dc.bitmap, Kind::bitmap);
    if (bitmap == nullptr) return {};
    return PixelView{bitmap->pixels.data(), bitmap->width, bitmap->height, bitmap->width};
  }

  void Changed(const Object& dc, int x, int y, int w, int h) {
    if (dc.display && display.changed) display.changed(x, y, w, h);
  }
};

Objects& Table() {
  static Objects objects;
  return objects;
}

std::uint32_t ColourToPixel(COLORREF colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// The three raster operations of BitBlt, as whole-block loops instantiated once
// per operation so that each inner loop is inlined and vectorised.
struct CopyOp {
  static void Row(std::uint32_t* __restrict dest, const std::uint32_t* __restrict source,
                  int count) {
    std::memcpy(dest, source, static_cast<std::size_t>(count) * sizeof(std::uint32_t));
  }
};
struct AndOp {
  static void Row(std::uint32_t* __restrict dest, const std::uint32_t* __restrict source,
                  int count) {
    for (int i = 0; i < count; ++i) dest[i] &= source[i];
  }
};
struct XorOp {
  static void Row(std::uint32_t* __restrict dest, const std::uint32_t* __restrict source,
                  int count) {
    for (int i = 0; i < count; ++i) dest[i] ^= source[i];
  }
};

template <typename Op>
void ApplyBlock(std::uint32_t* dest, int destPitch, const std::uint32_t* source, int sourcePitch,
                int width, int height) {
  for (int row = 0; row < height; ++row) {
    Op::Row(dest, source, width);
    dest += destPitch;
    source += sourcePitch;
  }
}

}  // namespace

void BindDisplay(DisplayBinding display) {
  Table().sink = {};
  Table().display = std::move(display);
}

void BindDisplaySink(DisplaySink sink) {
  Table().display = {};
  Table().sink = std::move(sink);
}

HDC CreateDC(const char* driver, const char* /*device*/, const char* /*output*/,
             const void* /*initData*/) {
  if (driver == nullptr || std::string_view(driver) != "DISPLAY") return 0;
  Objects& table = Table();
  const HDC handle = table.Allocate(Kind::dc, false);
  if (handle == 0) return 0;
  Object& dc = *table.Find(handle, Kind::dc);
  dc.display = true;
  dc.brush = table.stockBrush;
  return handle;
}

HDC CreateCompatibleDC(HDC dc) {
  Objects& table = Table();
  if (dc != 0 && table.Find(dc, Kind::dc) == nullptr) return 0;
  const HDC handle = table.Allocate(Kind::dc, false);
  if (handle == 0) return 0;
  Object& memory = *table.Find(handle, Kind::dc);
  memory.bitmap = table.stockBitmap;
  memory.brush = table.stockBrush;
  return handle;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
  Objects& table = Table();
  if (table.Find(dc, Kind::dc) == nullptr || width <= 0 || height <= 0) return 0;
  if (static_cast<long long>(width) * height > (1LL << 28)) return 0;
  return table.NewBitmap(width, height, false);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  Objects& table = Table();
  Object* context = table.Find(dc, Kind::dc);
  if (context == nullptr) return 0;
  if (table.Find(object, Kind::brush) != nullptr) return std::exchange(context->brush, object);
  if (table.Find(object, Kind::bitmap) != nullptr && !context->display) {
    return std::exchange(context->bitmap, object);
  }
  return 0;
}

HBRUSH CreateSolidBrush(COLORREF colour) { return Table().NewBrush(ColourToPixel(colour), false); }

bool Rectangle(HDC dc, int left, int top, int right, int bottom) {
  Objects& table = Table();
  Object* context = table.Find(dc, Kind::dc);
  if (context == nullptr) return false;
  const Object* brush = table.Find(context->brush, Kind::brush);
  const PixelView view = table.Pixels(*context);
  const bool forwarded = view.pixels == nullptr && context->display && table.sink.fill;
  if (brush == nullptr || (view.pixels == nullptr && !forwarded)) return false;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const int x0 = std::max(left, 0), x1 = std::min(right, view.width);
  const int y0 = std::max(top, 0), y1 = std::min(bottom, view.height);
  if (x0 >= x1 || y0 >= y1) return true;
  constexpr std::uint32_t kPen = 0x000000;  // the initial pen: black, one pixel wide
  if (forwarded) {
    table.sink.fill(x0, y0, x1 - x0, y1 - y0, kPen);
    const int ix0 = std::max(left + 1, 0), ix1 = std::min(right - 1, view.width);
    const int iy0 = std::max(top + 1, 0), iy1 = std::min(bottom - 1, view.height);
    if (brush->colour != kPen && ix0 < ix1 && iy0 < iy1) {
      table.sink.fill(ix0, iy0, ix1 - ix0, iy1 - iy0, brush->colour);
    }
    return true;
  }
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* row = view.Row(y);
    if (y == top || y == bottom - 1) {
      std::fill_n(row + x0, x1 - x0, kPen);
      continue;
    }
    std::fill_n(row + x0, x1 - x0, brush->colour);
    if (left >= 0 && left < view.width) row[left] = kPen;
    if (right - 1 >= 0 && right - 1 < view.width) row[right - 1] = kPen;
  }
  table.Changed(*context, x0, y0, x1 - x0, y1 - y0);
  return true;
}

bool DeleteObject(HGDIOBJ object) {
  Objects& table = Table();
  Object* found = table.Find(object, Kind::brush);
  if (found == nullptr) found = table.Find(object, Kind::bitmap);
  if (found == nullptr || found->stock) return false;
  // An object still selected into a context stays: releasing it would leave the
  // context drawing on freed memory.
  for (const Object& slot : table.slots) {
    if (slot.kind == Kind::dc && (slot.bitmap == object || slot.brush == object)) return false;
  }
  table.Release(object);
  return true;
}

bool DeleteDC(HDC dc) {
  Objects& table = Table();
  if (table.Find(dc, Kind::dc) == nullptr) return false;
  table.Release(dc);
  return true;
}

bool BitBlt(HDC dest, int x, int y, int w, int h, HDC source, int xSrc, int ySrc,
            std::uint32_t rop) {
  Objects& table = Table();
  Object* destDC = table.Find(dest, Kind::dc);
  Object* sourceDC = table.Find(source, Kind::dc);
  if (destDC == nullptr || sourceDC == nullptr) return false;
  const std::uint32_t function = (rop >> 16) & 0xFF;
  if (function != 0xCC && function != 0x88 && function != 0x66) return false;
  if (w <= 0 || h <= 0) return true;
  const PixelView to = table.Pixels(*destDC);
  const PixelView from = table.Pixels(*sourceDC);
  const bool forwarded =
      to.pixels == nullptr && destDC->display && table.sink.put && function == 0xCC;
  if ((to.pixels == nullptr && !forwarded) || from.pixels == nullptr) return false;

  // Clip in 64 bits so that far-off coordinates cannot overflow.
  long long dx = x, dy = y, sx = xSrc, sy = ySrc, cw = w, ch = h;
  const auto clipStart = [](long long& d, long long& s, long long& size) {
    const long long shift = std::max({0LL, -d, -s});
    d += shift;
    s += shift;
    size -= shift;
  };
  clipStart(dx, sx, cw);
  clipStart(dy, sy, ch);
  cw = std::min({cw, to.width - dx, from.width - sx});
  ch = std::min({ch, to.height - dy, from.height - sy});
  if (cw <= 0 || ch <= 0) return true;

  const int width = static_cast<int>(cw), height = static_cast<int>(ch);
  const std::uint32_t* origin = from.Row(static_cast<int>(sy)) + sx;
  int originPitch = from.pitch;
  if (forwarded) {
    table.sink.put(static_cast<int>(dx), static_cast<int>(dy),
                   PixelView{const_cast<std::uint32_t*>(origin), width, height, originPitch});
    return true;
  }
  std::uint32_t* target = to.Row(static_cast<int>(dy)) + dx;
  std::vector<std::uint32_t> block;
  if (to.pixels == from.pixels) {
    // The same surface: work from a copy of the source block, so that an
    // overlapping block reads only pixels from before the operation.
    block.resize(static_cast<std::size_t>(width) * height);
    ApplyBlock<CopyOp>(block.data(), width, origin, originPitch, width, height);
    origin = block.data();
    originPitch = width;
  }
  switch (function) {
    case 0xCC:
      ApplyBlock<CopyOp>(target, to.pitch, origin, originPitch, width, height);
      break;
    case 0x88:
      ApplyBlock<AndOp>(target, to.pitch, origin, originPitch, width, height);
      break;
    default:
      ApplyBlock<XorOp>(target, to.pitch, origin, originPitch, width, height);
      break;
  }
  table.Changed(*destDC, static_cast<int>(dx), static_cast<int>(dy), width, height);
  return true;
}

PixelView BitmapPixels(HBITMAP bitmap) {
  Object* found = Table().Find(bitmap, Kind::bitmap);
  if (found == nullptr) return {};
  return PixelView{found->pixels.data(), found->width, found->height, found->width};
}

PixelView DCPixels(HDC dc) {
  Objects& table = Table();
  Object* context = table.Find(dc, Kind::dc);
  return context == nullptr ? PixelView{} : table.Pixels(*context);
}

int LiveObjectCount() { return Table().live; }

}  // namespace noctiva
