/*
 * Turns the built-in BMP files of a sheet into raster bitmaps, each selected into a memory context
 * of its own. Each one sits at the same position in pictures_ and bitmaps_ as its entry in the
 * catalogue. Load fills those slots, and Lookup finds the entry and returns its slot, loading the
 * sheet on first use.
 */
#include "pictures/sheets.h"

#include "pictures/bmp_decoder.h"
#include "pictures/embedded_file.h"

namespace noctiva {
namespace {

std::span<const std::uint8_t> FileBytes(const std::string& path) {
  for (const EmbeddedFile& file : EmbeddedPictureFiles()) {
    if (file.path == path) return file.bytes;
  }
  return {};
}

}  // namespace

PictureSheets::~PictureSheets() {
  for (std::size_t i = 0; i < pictures_.size(); ++i) {
    // DeleteDC comes first, because DeleteObject refuses a bitmap still selected into a context;
    // slots of sheets never loaded hold 0, on which both calls fail without effect.
    DeleteDC(pictures_[i].dc);
    DeleteObject(bitmaps_[i]);
  }
}

std::string PictureSheets::Load(Sheet sheet) {
  if (IsLoaded(sheet)) return {};
  // Marked before decoding, so a sheet whose files gave errors is not decoded again by a later
  // Lookup.
  loaded_[static_cast<int>(sheet)] = true;
  std::string errors;
  const auto catalogue = Catalogue();
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const CatalogueEntry& entry = catalogue[i];
    if (entry.sheet != sheet) continue;
    Picture& picture = pictures_[i];
    picture.dc = CreateCompatibleDC(screen_);
    const HBITMAP bitmap = CreateCompatibleBitmap(picture.dc, entry.width, entry.height);
    bitmaps_[i] = bitmap;
    SelectObject(picture.dc, bitmap);
    picture.width = entry.width;
    picture.height = entry.height;
    const std::string path = PictureFilePath(entry);
    // One byte per pixel for a picture in greys, 32 bits for one in colours.
    std::string error = DecodeBmpPixels(FileBytes(path), BitmapPixels(bitmap));
    if (error == kColoursInGreySurface)
      error = DecodeBmpPixels(FileBytes(path), WidenBitmap(bitmap));
    if (!error.empty()) errors += (errors.empty() ? "" : "; ") + path + ": " + error;
  }
  return errors;
}

const Picture& PictureSheets::Lookup(Sheet sheet, std::string_view name, int index) {
  static const Picture kNone;
  const CatalogueEntry* entry = FindEntry(sheet, name, index);
  if (entry == nullptr) return kNone;
  if (!IsLoaded(sheet)) Load(sheet);
  return pictures_[entry - Catalogue().data()];
}

}  // namespace noctiva
