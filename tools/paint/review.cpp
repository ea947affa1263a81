#include "tools/paint/review.h"

#include <filesystem>

#include "tools/paint/stage.h"

namespace noctiva::paint {

bool WriteContactSheet(const PictureSet& set, const std::string& png_path) {
  // Shelf packing in catalogue order; masks are left out, since every colour
  // picture is shown through its own mask.
  constexpr int kWidth = 1500, kGap = 6;
  constexpr std::uint32_t kMidGrey = 0x808080, kBoard = 0x305040;
  struct Place {
    const Picture* p;
    int x, y;
  };
  std::vector<Place> places;
  int x = kGap, y = kGap, shelf = 0;
  for (const Picture& p : set.pictures()) {
    if (p.entry->role == Role::mask) continue;
    if (x + p.entry->width + kGap > kWidth) {
      x = kGap;
      y += shelf + kGap;
      shelf = 0;
    }
    places.push_back({&p, x, y});
    x += p.entry->width + kGap;
    shelf = std::max(shelf, p.entry->height);
  }
  Stage sheet(kWidth, y + shelf + kGap, kBoard);
  for (const Place& place : places) {
    const CatalogueEntry& e = *place.p->entry;
    if (e.role == Role::colour) {
      sheet.Fill(place.x, place.y, e.width, e.height, kMidGrey);
      const Picture& mask = set.pictures()[PairPartner(e) - Catalogue().data()];
      sheet.Pair(*place.p, mask, place.x, place.y);
    } else {
      sheet.Copy(*place.p, place.x, place.y);
    }
  }
  return sheet.WritePng(png_path);
}

bool WritePreviews(const PictureSet& set, const std::string& directory) {
  std::filesystem::create_directories(directory);
  Stage stage;
  stage.Copy(Find(set, Sheet::dorotabo, "back"), 200, 0);
  return stage.WritePng(directory + "/dorotabo.png");
}

}  // namespace noctiva::paint
