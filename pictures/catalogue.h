// The catalogue of every built-in picture: which sheet holds it, the name and
// index the scenes use, its size and its role. The painter, the loader and the
// tests all read this one table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace noctiva {

enum class Sheet : std::uint8_t { logo, dorotabo, kyokotsu };
inline constexpr int kSheetCount = 3;

enum class Role : std::uint8_t {
  colour,      // visible half of a sprite pair: black wherever its mask is white
  mask,        // other half of a pair: pure black (255) figure on pure white (251)
  stamp,       // dark lettering on white, copied with the AND operation alone
  opaque,      // copied as it is; its black surround shows as black
  background,  // an opaque 440 x 480 landscape
};

inline constexpr std::int16_t kNoIndex = -1;

struct CatalogueEntry {
  Sheet sheet;
  const char* name;
  std::int16_t index;  // kNoIndex for a picture that is not in an array
  int width;
  int height;
  Role role;
};

std::span<const CatalogueEntry> Catalogue();

// Finds an entry; nullptr when the catalogue has no such picture.
const CatalogueEntry* FindEntry(Sheet sheet, std::string_view name, int index = kNoIndex);

const char* SheetName(Sheet sheet);

// "dorotabo/land_1.bmp" or "dorotabo/back.bmp": the picture's file below pictures/.
std::string PictureFilePath(const CatalogueEntry& entry);

// For a colour picture or a mask, the other half of its pair.
const CatalogueEntry* PairPartner(const CatalogueEntry& entry);

}  // namespace noctiva
