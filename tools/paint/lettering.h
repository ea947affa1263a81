// Glyph coverage from the system's fonts, through FreeType and cairo.
#pragma once

#include <string>

#include "tools/paint/paper.h"

namespace noctiva::paint {

namespace fonts {
inline constexpr const char* kBrush =
    "/usr/share/fonts/truetype/kouzan-mouhitsu/kouzan-mouhitsu.ttf";
inline constexpr const char* kSerifBold = "/usr/share/fonts/opentype/urw-base35/C059-Bold.otf";
inline constexpr const char* kSerifItalic = "/usr/share/fonts/opentype/urw-base35/C059-Italic.otf";
inline constexpr const char* kSans = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
}  // namespace fonts

struct TextExtent {
  float width, ascent, descent;  // of the inked glyphs, world units
  float left;                    // from the pen position to the ink's left edge
  float top;                     // from the baseline up to the ink's top (negative y)
};

// The inked extent of `text` at `size` world units.
TextExtent MeasureText(const char* font_file, const std::string& text, float size);

// Coverage of `text` with its pen at world (x, baseline).
Canvas TextShape(const Paper& paper, const char* font_file, const std::string& text, float size,
                 float x, float baseline);

// Throws when a font file cannot be opened: the pictures depend on it.
void RequireFont(const char* font_file);

}  // namespace noctiva::paint
