/*
 * Asks fontconfig for the installed face that best fits a FontRequest and returns its file, face
 * index, family and embolden flag. It returns nothing when fontconfig fails to start or the match
 * has no file. The request becomes a pattern, fontconfig's configured and default substitutions
 * fill in the rest, and the match is read back before both patterns are destroyed.
 */
#include "dialog/font_lookup.h"

#include <fontconfig/fontconfig.h>

namespace noctiva {

std::optional<FontFace> FindFontFace(const FontRequest& request) {
  if (FcInit() == FcFalse) return std::nullopt;
  FcPattern* pattern = FcPatternCreate();
  const auto text = [](const std::string& s) {
    return reinterpret_cast<const FcChar8*>(s.c_str());
  };
  FcPatternAddString(pattern, FC_FAMILY, text(request.family));
  // The fallback is added after the family, so it ranks below it and counts only when the family
  // is not installed.
  if (!request.fallback.empty()) FcPatternAddString(pattern, FC_FAMILY, text(request.fallback));
  FcPatternAddInteger(pattern, FC_WEIGHT, request.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  if (request.japanese)
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (match == nullptr) return std::nullopt;

  std::optional<FontFace> face;
  FcChar8* file = nullptr;
  // A match without a file leaves the optional empty.
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
    face.emplace();
    // The strings fontconfig hands back point into `match`, so they are copied before it is
    // destroyed below.
    face->file = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(match, FC_INDEX, 0, &face->index);
    FcChar8* family = nullptr;
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
      face->family = reinterpret_cast<const char*>(family);
    }
    FcBool embolden = FcFalse;
    FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden);
    face->embolden = embolden == FcTrue;
  }
  FcPatternDestroy(match);
  return face;
}

}  // namespace noctiva
