/*
 * Holds the fixed table of built-in pictures and the lookups over it. FindEntry scans the table in
 * order and matches sheet, index and name. PictureFilePath builds a path from the sheet's name,
 * the entry's name and its index when it has one. PairPartner calls FindEntry with the
 * neighbouring index to go from a colour picture to its mask and back. Catalogue() hands out the
 * table in the order it is written.
 */
#include "pictures/catalogue.h"

#include <array>

namespace noctiva {
namespace {

using enum Sheet;
using enum Role;

// Colour pictures have the even index 2k, their masks 2k + 1.
constexpr std::array kCatalogue = {
    CatalogueEntry{logo, "logob", 0, 140, 160, opaque},
    CatalogueEntry{logo, "logob", 1, 140, 160, opaque},
    CatalogueEntry{logo, "logob", 2, 140, 160, opaque},
    CatalogueEntry{logo, "logob", 3, 140, 160, opaque},
    CatalogueEntry{logo, "logoa", 0, 140, 160, opaque},
    CatalogueEntry{logo, "logoa", 1, 140, 160, opaque},
    CatalogueEntry{logo, "logoa", 2, 140, 160, opaque},
    CatalogueEntry{logo, "logoa", 3, 140, 160, opaque},
    CatalogueEntry{logo, "emblem", kNoIndex, 362, 29, opaque},
    CatalogueEntry{logo, "url", kNoIndex, 372, 18, opaque},
    CatalogueEntry{logo, "artmark", kNoIndex, 169, 29, opaque},

    CatalogueEntry{dorotabo, "back", kNoIndex, 440, 480, background},
    CatalogueEntry{dorotabo, "logo", kNoIndex, 50, 120, stamp},
    CatalogueEntry{dorotabo, "right", 0, 94, 86, colour},
    CatalogueEntry{dorotabo, "right", 1, 94, 86, mask},
    CatalogueEntry{dorotabo, "right", 2, 133, 122, colour},
    CatalogueEntry{dorotabo, "right", 3, 133, 122, mask},
    CatalogueEntry{dorotabo, "right", 4, 140, 80, colour},
    CatalogueEntry{dorotabo, "right", 5, 140, 80, mask},
    CatalogueEntry{dorotabo, "right", 6, 53, 57, colour},
    CatalogueEntry{dorotabo, "right", 7, 53, 57, mask},
    CatalogueEntry{dorotabo, "lleft", 0, 94, 86, colour},
    CatalogueEntry{dorotabo, "lleft", 1, 94, 86, mask},
    CatalogueEntry{dorotabo, "lleft", 2, 133, 122, colour},
    CatalogueEntry{dorotabo, "lleft", 3, 133, 122, mask},
    CatalogueEntry{dorotabo, "lleft", 4, 140, 80, colour},
    CatalogueEntry{dorotabo, "lleft", 5, 140, 80, mask},
    CatalogueEntry{dorotabo, "lleft", 6, 71, 60, colour},
    CatalogueEntry{dorotabo, "lleft", 7, 71, 60, mask},
    CatalogueEntry{dorotabo, "up", 0, 21, 33, colour},
    CatalogueEntry{dorotabo, "up", 1, 21, 33, mask},
    CatalogueEntry{dorotabo, "up", 2, 42, 32, colour},
    CatalogueEntry{dorotabo, "up", 3, 42, 32, mask},
    CatalogueEntry{dorotabo, "up", 4, 27, 40, colour},
    CatalogueEntry{dorotabo, "up", 5, 27, 40, mask},
    CatalogueEntry{dorotabo, "up", 6, 80, 106, colour},
    CatalogueEntry{dorotabo, "up", 7, 80, 106, mask},
    CatalogueEntry{dorotabo, "up", 8, 141, 137, colour},
    CatalogueEntry{dorotabo, "up", 9, 141, 137, mask},
    CatalogueEntry{dorotabo, "land", 0, 118, 29, colour},
    CatalogueEntry{dorotabo, "land", 1, 118, 29, mask},
    CatalogueEntry{dorotabo, "land", 2, 119, 33, colour},
    CatalogueEntry{dorotabo, "land", 3, 119, 33, mask},

    CatalogueEntry{kyokotsu, "back", kNoIndex, 440, 480, background},
    CatalogueEntry{kyokotsu, "logo", kNoIndex, 50, 120, stamp},
    CatalogueEntry{kyokotsu, "body", 0, 142, 395, colour},
    CatalogueEntry{kyokotsu, "body", 1, 142, 395, mask},
    CatalogueEntry{kyokotsu, "body", 2, 163, 404, colour},
    CatalogueEntry{kyokotsu, "body", 3, 163, 404, mask},
    CatalogueEntry{kyokotsu, "body", 4, 162, 395, colour},
    CatalogueEntry{kyokotsu, "body", 5, 162, 395, mask},
    CatalogueEntry{kyokotsu, "body", 6, 122, 391, colour},
    CatalogueEntry{kyokotsu, "body", 7, 122, 391, mask},
    CatalogueEntry{kyokotsu, "body", 8, 78, 388, colour},
    CatalogueEntry{kyokotsu, "body", 9, 78, 388, mask},
    CatalogueEntry{kyokotsu, "body", 10, 43, 385, colour},
    CatalogueEntry{kyokotsu, "body", 11, 43, 385, mask},
    CatalogueEntry{kyokotsu, "body", 12, 18, 379, colour},
    CatalogueEntry{kyokotsu, "body", 13, 18, 379, mask},
    CatalogueEntry{kyokotsu, "body", 14, 14, 117, colour},
    CatalogueEntry{kyokotsu, "body", 15, 14, 117, mask},
    CatalogueEntry{kyokotsu, "body", 16, 60, 102, colour},
    CatalogueEntry{kyokotsu, "body", 17, 60, 102, mask},
    CatalogueEntry{kyokotsu, "body", 18, 100, 59, colour},
    CatalogueEntry{kyokotsu, "body", 19, 100, 59, mask},
    CatalogueEntry{kyokotsu, "body", 20, 115, 14, colour},
    CatalogueEntry{kyokotsu, "body", 21, 115, 14, mask},
    CatalogueEntry{kyokotsu, "body", 30, 18, 118, colour},
    CatalogueEntry{kyokotsu, "body", 31, 18, 118, mask},
    CatalogueEntry{kyokotsu, "body", 32, 18, 177, colour},
    CatalogueEntry{kyokotsu, "body", 33, 18, 177, mask},
    CatalogueEntry{kyokotsu, "body", 34, 18, 236, colour},
    CatalogueEntry{kyokotsu, "body", 35, 18, 236, mask},
    CatalogueEntry{kyokotsu, "body", 36, 18, 295, colour},
    CatalogueEntry{kyokotsu, "body", 37, 18, 295, mask},
    CatalogueEntry{kyokotsu, "body", 38, 18, 354, colour},
    CatalogueEntry{kyokotsu, "body", 39, 18, 354, mask},
};
// The total is 11 logo, 32 dorotabo and 34 kyokotsu entries. Adding or removing a row means
// changing this count.
static_assert(kCatalogue.size() == 77);

}  // namespace

std::span<const CatalogueEntry> Catalogue() { return kCatalogue; }

// The search is linear and the first match wins. The cheap index test runs before the name
// comparison. Left at its default, index finds only unindexed pictures, so FindEntry(dorotabo,
// "right") is nullptr while FindEntry(dorotabo, "back") finds the landscape.
const CatalogueEntry* FindEntry(Sheet sheet, std::string_view name, int index) {
  for (const CatalogueEntry& entry : kCatalogue) {
    if (entry.sheet == sheet && entry.index == index && name == entry.name) return &entry;
  }
  return nullptr;
}

// The switch covers each enumerator. "?" is reached only by a value cast from outside the enum.
const char* SheetName(Sheet sheet) {
  switch (sheet) {
    case Sheet::logo:
      return "logo";
    case Sheet::dorotabo:
      return "dorotabo";
    case Sheet::kyokotsu:
      return "kyokotsu";
  }
  return "?";
}

// For example, dorotabo "land" 1 gives "dorotabo/land_1.bmp", and logo "emblem" with kNoIndex
// gives "logo/emblem.bmp".
std::string PictureFilePath(const CatalogueEntry& entry) {
  std::string path = std::string(SheetName(entry.sheet)) + "/" + entry.name;
  if (entry.index != kNoIndex) {
    path += '_';
    path += std::to_string(entry.index);
  }
  return path + ".bmp";
}

// Only the entry's own role is checked, not the partner's. For example, kyokotsu body 20 (colour)
// finds 21 and 21 (mask) finds 20, while stamps, opaque pictures and backgrounds give nullptr.
const CatalogueEntry* PairPartner(const CatalogueEntry& entry) {
  if (entry.role == Role::colour) return FindEntry(entry.sheet, entry.name, entry.index + 1);
  if (entry.role == Role::mask) return FindEntry(entry.sheet, entry.name, entry.index - 1);
  return nullptr;
}

}  // namespace noctiva
