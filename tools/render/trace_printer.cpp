/*
 * Turns each show event into one line of text appended to text_, all formatted by Line. When
 * printing is off, Line appends nothing, but the tick count still grows.
 */
#include "tools/render/trace_printer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace noctiva {

void TracePrinter::Line(const char* format, ...) {
  if (!printing_) return;
  char line[160];
  va_list args;
  va_start(args, format);
  const int length = std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // vsnprintf returns the length it wanted, so longer lines are cut to 159 characters; on an error
  // only the newline is added.
  if (length > 0) text_.append(line, std::min<std::size_t>(length, sizeof line - 1));
  text_ += '\n';
}

// The increment is part of the argument, so it runs even when Line prints nothing.
void TracePrinter::OnTick(int scene, int tick) { Line("tick %lld %d %d", ++ticks_, scene, tick); }

void TracePrinter::OnClear(int surface) { Line("clear %d", surface); }

void TracePrinter::OnPlace(int placement) { Line("place %d", placement); }

void TracePrinter::OnShake(int x1, int y1, int x2, int y2) {
  Line("shake %d %d %d %d", x1, y1, x2, y2);
}

void TracePrinter::OnBlt(const CatalogueEntry* picture, int x, int y, int w, int h,
                         std::uint32_t rop) {
  const char* sheet = picture != nullptr ? SheetName(picture->sheet) : "?";
  const char* name = picture != nullptr ? picture->name : "?";
  // Eight bytes hold up to seven digits or a sign; "-" marks a picture without an index.
  char index[8] = "-";
  if (picture != nullptr && picture->index != kNoIndex) {
    std::snprintf(index, sizeof index, "%d", picture->index);
  }
  // The raster operation is printed in at least six hex digits.
  Line("blt %s %s %s %d %d %d %d 0x%06X", sheet, name, index, x, y, w, h, rop);
}

void TracePrinter::OnPresent(int x, int y) { Line("present %d %d", x, y); }

}  // namespace noctiva
