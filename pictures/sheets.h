// The three picture sheets. Loading a sheet decodes each of its pictures once
// into a surface of the display's format with a device context of its own; the
// copies made on every tick then only look the picture up.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "pictures/catalogue.h"
#include "platform/raster.h"

namespace noctiva {

// A picture as the scenes use it: a device context to copy from and its size.
struct Picture {
  HDC dc = 0;
  int width = 0;
  int height = 0;
};

class PictureSheets {
 public:
  // `screen` is the display's device context, with which the pictures' surfaces
  // are made compatible.
  void SetScreen(HDC screen) { screen_ = screen; }
  // The program keeps its sheets to the end; a test's sheets release their surfaces.
  ~PictureSheets();

  // Decodes every picture of the sheet, once; a sheet already loaded stays as it is.
  // Returns what went wrong with a built-in file, or an empty string.
  std::string Load(Sheet sheet);
  bool IsLoaded(Sheet sheet) const { return loaded_[static_cast<int>(sheet)]; }

  // Looks a picture up, loading its sheet first when it is not loaded yet. A name
  // or index outside the catalogue gives a picture without a device context,
  // from which every copy draws nothing.
  const Picture& Lookup(Sheet sheet, std::string_view name, int index = kNoIndex);

 private:
  HDC screen_ = 0;
  std::array<bool, kSheetCount> loaded_{};
  std::array<Picture, 77> pictures_{};  // in catalogue order
  std::array<HBITMAP, 77> bitmaps_{};
};

}  // namespace noctiva
