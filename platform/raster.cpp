/*
 * Emulates the handle-based raster calls over one process-wide table whose reusable slots hold
 * device contexts, bitmaps and brushes. Each call first resolves its handles through Find and
 * fails before touching pixels if any is stale. Drawing then turns a context into a PixelView: its
 * bitmap, the bound display pixels, or only a sink's size. It clips to that view, then either
 * writes pixels and reports the change to the display binding or forwards the clipped area to the
 * sink.
 */
#include "platform/raster.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <type_traits>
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
  // Starts at 1 and survives reuse of the slot: Allocate keeps it, and Release advances it,
  // wrapping from 0xFFFF back to 1.
  std::uint16_t generation = 1;
  // Device context: the display, or the bitmap selected into it, and its brush.
  bool display = false;
  HBITMAP bitmap = 0;
  HBRUSH brush = 0;
  // Bitmap: one of the two forms holds its pixels.
  std::vector<std::uint8_t> grey;
  std::vector<std::uint32_t> pixels;
  int width = 0;
  int height = 0;
  // Brush, as 0x00RRGGBB.
  std::uint32_t colour = 0;
};

// Slots are indexed by a handle's low 16 bits minus one; free holds released slots for reuse, and
// live counts non-stock objects for LiveObjectCount.
struct Objects {
  std::vector<Object> slots;
  std::vector<std::uint16_t> free;
  DisplayBinding display;
  DisplaySink sink;
  HBITMAP stockBitmap = 0;  // the 1 x 1 bitmap a new memory context starts with
  HBRUSH stockBrush = 0;    // the white brush a new context starts with
  int live = 0;

  // The stock objects are the first two allocations, so they take slots 0 and 1 at generation 1:
  // handles 0x00010001 and 0x00010002.
  Objects() {
    slots.reserve(64);
    stockBitmap = NewBitmap(1, 1, true);
    stockBrush = NewBrush(0xFFFFFF, true);
  }

  // Reuses the most recently freed slot before growing. The handle's low half is slot + 1, so no
  // handle is 0, which Find always rejects; slot 3 at generation 2 gives 0x00020004. Growth stops
  // at 0xFFFF slots so that slot + 1 still fits 16 bits.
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
    bitmap.grey.assign(static_cast<std::size_t>(width) * height, 0);
    return handle;
  }

  HBRUSH NewBrush(std::uint32_t colour, bool isStock) {
    const Handle handle = Allocate(Kind::brush, isStock);
    if (handle != 0) slots[(handle & 0xFFFF) - 1].colour = colour;
    return handle;
  }

  // Fails on slot 0 or past the table, on a slot of another kind (free slots included), or on a
  // generation other than the handle's upper 16 bits.
  Object* Find(Handle handle, Kind kind) {
    const std::uint32_t slot = handle & 0xFFFF;
    if (slot == 0 || slot > slots.size()) return nullptr;
    Object& object = slots[slot - 1];
    if (object.kind != kind || object.generation != (handle >> 16)) return nullptr;
    return &object;
  }

  // Does no check of its own, so callers pass only a handle Find has accepted; the advanced
  // generation makes every old copy of the handle fail in Find.
  void Release(Handle handle) {
    Object& object = slots[(handle & 0xFFFF) - 1];
    if (!object.stock) --live;
    const std::uint16_t next =
        static_cast<std::uint16_t>(object.generation == 0xFFFF ? 1 : object.generation + 1);
    object = Object{};
    object.generation = next;
    free.push_back(static_cast<std::uint16_t>((handle & 0xFFFF) - 1));
  }

  // A sink display with put has no pixels here: the view is empty but carries the sink's size,
  // which Rectangle and BitBlt clip against before forwarding.
  PixelView Pixels(const Object& dc) {
    if (dc.display && sink.put) return PixelView{nullptr, sink.width, sink.height, 0};
    if (dc.display) return display.pixels;
    Object* bitmap = Find(dc.bitmap, Kind::bitmap);
    return bitmap == nullptr ? PixelView{} : View(*bitmap);
  }

  // The grey pointer is set while the grey vector holds pixels, otherwise the 32-bit one; pitch
  // equals width since the rows are packed.
  static PixelView View(Object& bitmap) {
    PixelView view{nullptr, bitmap.width, bitmap.height, bitmap.width};
    if (bitmap.grey.empty()) {
      view.pixels = bitmap.pixels.data();
    } else {
      view.grey = bitmap.grey.data();
    }
    return view;
  }

  // Moves a grey bitmap to 32-bit pixels, for something not grey drawn into it.
  static void Widen(Object& bitmap) {
    if (bitmap.grey.empty()) return;
    // Each level becomes 0x00gggggg, 0x80 giving 0x808080; the swap frees the grey bytes, so View
    // uses the 32-bit vector from now on.
    bitmap.pixels.resize(bitmap.grey.size());
    std::transform(bitmap.grey.begin(), bitmap.grey.end(), bitmap.pixels.begin(),
                   [](std::uint8_t level) { return level * 0x010101u; });
    std::vector<std::uint8_t>().swap(bitmap.grey);
  }

  // The bitmap a memory context draws on, for widening it; null for the display.
  Object* TargetBitmap(const Object& dc) {
    return dc.display ? nullptr : Find(dc.bitmap, Kind::bitmap);
  }

  void Changed(const Object& dc, int x, int y, int w, int h) {
    if (dc.display && display.changed) display.changed(x, y, w, h);
  }
};

Objects& Table() {
  static Objects objects;
  return objects;
}

// Swaps red and blue: COLORREF 0x000000FF, pure red, becomes 0x00FF0000.
std::uint32_t ColourToPixel(COLORREF colour) {
  return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// A source pixel in the destination's form: a grey byte widens to 0x00gggggg.
template <typename Dest, typename Source>
Dest Widened(Source value) {
  if constexpr (sizeof(Dest) > sizeof(Source)) {
    return value * 0x010101u;
  } else {
    return value;
  }
}

// The three raster operations of BitBlt, as whole-block loops instantiated once
// per operation and pair of forms, so that each inner loop is inlined and
// vectorised.
struct CopyOp {
  template <typename Dest>
  static Dest Apply(Dest, Dest source) {
    return source;
  }
};
struct AndOp {
  template <typename Dest>
  static Dest Apply(Dest dest, Dest source) {
    return dest & source;
  }
};
struct XorOp {
  template <typename Dest>
  static Dest Apply(Dest dest, Dest source) {
    return dest ^ source;
  }
};

// Steps each pointer by its own pitch, so blocks inside larger surfaces work. Only a copy between
// equal forms is a memcpy per row; every other case widens and combines pixel by pixel.
template <typename Op, typename Dest, typename Source>
void ApplyBlock(Dest* dest, int destPitch, const Source* source, int sourcePitch, int width,
                int height) {
  for (int row = 0; row < height; ++row) {
    Dest* __restrict to = dest;
    const Source* __restrict from = source;
    if constexpr (std::is_same_v<Op, CopyOp> && std::is_same_v<Dest, Source>) {
      std::memcpy(to, from, static_cast<std::size_t>(width) * sizeof(Dest));
    } else {
      for (int i = 0; i < width; ++i) to[i] = Op::Apply(to[i], Widened<Dest>(from[i]));
    }
    dest += destPitch;
    source += sourcePitch;
  }
}

template <typename Dest, typename Source>
void ApplyFunction(std::uint32_t function, Dest* dest, int destPitch, const Source* source,
                   int sourcePitch, int width, int height) {
  // BitBlt lets through only 0xCC, 0x88 and 0x66, so the default case is the XOR.
  switch (function) {
    case 0xCC:
      ApplyBlock<CopyOp>(dest, destPitch, source, sourcePitch, width, height);
      break;
    case 0x88:
      ApplyBlock<AndOp>(dest, destPitch, source, sourcePitch, width, height);
      break;
    default:
      ApplyBlock<XorOp>(dest, destPitch, source, sourcePitch, width, height);
      break;
  }
}

// Applies the operation to a clipped block at `dest`, from `source`, in
// whichever forms the two hold their pixels.
void ApplyBlockOf(std::uint32_t function, const PixelView& dest, const PixelView& source, int width,
                  int height) {
  // A grey destination is only ever paired with a grey source here, because BitBlt widens the
  // destination otherwise; a 32-bit destination takes either form.
  if (dest.grey != nullptr) {
    ApplyFunction(function, dest.grey, dest.pitch, source.grey, source.pitch, width, height);
  } else if (source.grey != nullptr) {
    ApplyFunction(function, dest.pixels, dest.pitch, source.grey, source.pitch, width, height);
  } else {
    ApplyFunction(function, dest.pixels, dest.pitch, source.pixels, source.pitch, width, height);
  }
}

// The view of the block of `view` that starts at (x, y).
PixelView BlockAt(const PixelView& view, int x, int y, int width, int height) {
  PixelView block = view;
  block.width = width;
  block.height = height;
  if (view.grey != nullptr) block.grey = view.GreyRow(y) + x;
  if (view.pixels != nullptr) block.pixels = view.Row(y) + x;
  return block;
}

}  // namespace

const std::uint32_t* WideRow(const PixelView& view, int y, std::uint32_t* scratch) {
  if (view.grey == nullptr) return view.Row(y);
  const std::uint8_t* row = view.GreyRow(y);
  for (int x = 0; x < view.width; ++x) scratch[x] = row[x] * 0x010101u;
  return scratch;
}

PixelView WideCopy(const PixelView& view, std::vector<std::uint32_t>& storage) {
  // Each storage row doubles as WideRow's scratch: a grey row is widened straight into it and that
  // pointer comes back, so only a 32-bit row is copied.
  storage.resize(static_cast<std::size_t>(view.width) * static_cast<std::size_t>(view.height));
  const PixelView copy{storage.data(), view.width, view.height, view.width};
  for (int y = 0; y < view.height; ++y) {
    const std::uint32_t* row = WideRow(view, y, copy.Row(y));
    if (row != copy.Row(y)) std::copy_n(row, view.width, copy.Row(y));
  }
  return copy;
}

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
  // Only the display driver name is accepted. The context draws on whatever binding is current at
  // each call, and starts with the stock white brush.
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
  // 0 asks for no reference context; any other handle must be a live context. The new context
  // starts on the stock 1 x 1 bitmap until another is selected.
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
  // Caps the area at 2^28 pixels, multiplied in 64 bits so the product cannot overflow; the bitmap
  // is grey whatever context it is made for.
  if (static_cast<long long>(width) * height > (1LL << 28)) return 0;
  return table.NewBitmap(width, height, false);
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
  Objects& table = Table();
  Object* context = table.Find(dc, Kind::dc);
  if (context == nullptr) return 0;
  // Brushes go into any context, bitmaps only into a memory context. The previous handle comes
  // back so it can be selected again; 0 means failure.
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
  if (brush == nullptr) return false;
  Object* bitmap = table.TargetBitmap(*context);
  // A colour brush widens the target bitmap before the view is taken, so a grey view below implies
  // a grey brush, whose low byte is its level.
  if (bitmap != nullptr && !IsGrey(brush->colour)) Objects::Widen(*bitmap);
  const PixelView view = table.Pixels(*context);
  const bool forwarded = view.Empty() && context->display && table.sink.fill;
  if (view.Empty() && !forwarded) return false;
  // Right and bottom are exclusive. A rectangle clipped away entirely still returns true without
  // drawing or reporting a change.
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  const int x0 = std::max(left, 0), x1 = std::min(right, view.width);
  const int y0 = std::max(top, 0), y1 = std::min(bottom, view.height);
  if (x0 >= x1 || y0 >= y1) return true;
  constexpr std::uint32_t kPen = 0x000000;  // the initial pen: black, one pixel wide
  if (forwarded) {
    table.sink.fill(x0, y0, x1 - x0, y1 - y0, kPen);
    // The sink gets the whole box in the pen's black, then the inside, one pixel in from each
    // edge, in the brush's colour; that second fill is skipped when the brush is black or the
    // inside is empty.
    const int ix0 = std::max(left + 1, 0), ix1 = std::min(right - 1, view.width);
    const int iy0 = std::max(top + 1, 0), iy1 = std::min(bottom - 1, view.height);
    if (brush->colour != kPen && ix0 < ix1 && iy0 < iy1) {
      table.sink.fill(ix0, iy0, ix1 - ix0, iy1 - iy0, brush->colour);
    }
    return true;
  }
  // Top and bottom rows are pen; rows between are brush, with pen at columns left and right - 1
  // where those lie on the surface. Rectangle(dc, 2, 2, 6, 5) gives black rows 2 and 4 over
  // columns 2 to 5, and row 3 black at 2 and 5, brush at 3 and 4.
  const auto paint = [&](auto* pixels, auto colour, auto pen) {
    for (int y = y0; y < y1; ++y) {
      auto* row = pixels + static_cast<std::ptrdiff_t>(y) * view.pitch;
      if (y == top || y == bottom - 1) {
        std::fill_n(row + x0, x1 - x0, pen);
        continue;
      }
      std::fill_n(row + x0, x1 - x0, colour);
      if (left >= 0 && left < view.width) row[left] = pen;
      if (right - 1 >= 0 && right - 1 < view.width) row[right - 1] = pen;
    }
  };
  if (view.grey != nullptr) {
    paint(view.grey, static_cast<std::uint8_t>(brush->colour), std::uint8_t{kPen & 0xFF});
  } else {
    paint(view.pixels, brush->colour, kPen);
  }
  table.Changed(*context, x0, y0, x1 - x0, y1 - y0);
  return true;
}

bool DeleteObject(HGDIOBJ object) {
  Objects& table = Table();
  // A context handle finds neither kind and fails here, as does any stock object.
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
  // The selected bitmap and brush are not released with the context; once no context holds them,
  // DeleteObject can release them.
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
  // The rop's third byte: RopCopy 0xCC0020 gives 0xCC, RopMask 0x88, RopOverlay 0x66.
  const std::uint32_t function = (rop >> 16) & 0xFF;
  if (function != 0xCC && function != 0x88 && function != 0x66) return false;
  if (w <= 0 || h <= 0) return true;
  PixelView to = table.Pixels(*destDC);
  const PixelView from = table.Pixels(*sourceDC);
  // Only a copy may go to a sink; AND and XOR need the destination's pixels, and a sink or unbound
  // display used as source has none.
  const bool forwarded = to.Empty() && destDC->display && table.sink.put && function == 0xCC;
  if ((to.Empty() && !forwarded) || from.Empty()) return false;

  // Clip in 64 bits so that far-off coordinates cannot overflow.
  long long dx = x, dy = y, sx = xSrc, sy = ySrc, cw = w, ch = h;
  // Advances both starts by the larger overshoot below 0 and shrinks the size to match: x = -3,
  // xSrc = 1, w = 10 gives x 0, xSrc 4, w 7.
  const auto clipStart = [](long long& d, long long& s, long long& size) {
    const long long shift = std::max({0LL, -d, -s});
    d += shift;
    s += shift;
    size -= shift;
  };
  clipStart(dx, sx, cw);
  clipStart(dy, sy, ch);
  // Then cuts the block to what remains of both surfaces; no overlap leaves a size of 0 or less,
  // which still succeeds.
  cw = std::min({cw, to.width - dx, from.width - sx});
  ch = std::min({ch, to.height - dy, from.height - sy});
  if (cw <= 0 || ch <= 0) return true;

  const int width = static_cast<int>(cw), height = static_cast<int>(ch);
  PixelView origin = BlockAt(from, static_cast<int>(sx), static_cast<int>(sy), width, height);
  if (forwarded) {
    table.sink.put(static_cast<int>(dx), static_cast<int>(dy), origin);
    return true;
  }
  if (to.grey != nullptr && origin.grey == nullptr) {
    // 32-bit pixels into a grey bitmap: the bitmap takes the wider form first.
    Objects::Widen(*table.TargetBitmap(*destDC));
    to = table.Pixels(*destDC);
  }
  const PixelView target = BlockAt(to, static_cast<int>(dx), static_cast<int>(dy), width, height);
  std::vector<std::uint32_t> copy;
  std::vector<std::uint8_t> greyCopy;
  if (to.pixels == from.pixels && to.grey == from.grey) {
    // The same surface: work from a copy of the source block, so that an
    // overlapping block reads only pixels from before the operation.
    PixelView block{nullptr, width, height, width};
    if (origin.grey != nullptr) {
      greyCopy.resize(static_cast<std::size_t>(width) * height);
      block.grey = greyCopy.data();
    } else {
      copy.resize(static_cast<std::size_t>(width) * height);
      block.pixels = copy.data();
    }
    // The temporary holds the source's own form, so this copy never widens.
    ApplyBlockOf(0xCC, block, origin, width, height);
    origin = block;
  }
  ApplyBlockOf(function, target, origin, width, height);
  table.Changed(*destDC, static_cast<int>(dx), static_cast<int>(dy), width, height);
  return true;
}

PixelView BitmapPixels(HBITMAP bitmap) {
  Object* found = Table().Find(bitmap, Kind::bitmap);
  return found == nullptr ? PixelView{} : Objects::View(*found);
}

PixelView WidenBitmap(HBITMAP bitmap) {
  Object* found = Table().Find(bitmap, Kind::bitmap);
  if (found == nullptr) return {};
  Objects::Widen(*found);
  return Objects::View(*found);
}

PixelView DCPixels(HDC dc) {
  Objects& table = Table();
  Object* context = table.Find(dc, Kind::dc);
  return context == nullptr ? PixelView{} : table.Pixels(*context);
}

int LiveObjectCount() { return Table().live; }

}  // namespace noctiva
