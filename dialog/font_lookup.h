// Finds the font file for a face the dialog names, through fontconfig: a family
// such as "ＭＳ 明朝" that this system may not have resolves to the installed face
// that stands in for it (for a Japanese serif family, a Mincho face).
#pragma once

#include <optional>
#include <string>

namespace noctiva {

struct FontRequest {
  std::string family;     // a family name, or a generic one such as "sans-serif"
  std::string fallback;   // the generic family to prefer when `family` is missing
  bool bold = false;      // weight 700
  bool japanese = false;  // the Japanese character set
};

struct FontFace {
  std::string file;
  int index = 0;          // the face's number within the file
  std::string family;     // the family that was found
  bool embolden = false;  // no bold face exists: make the regular one bold
};

std::optional<FontFace> FindFontFace(const FontRequest& request);

}  // namespace noctiva
