// Pictures for a person to look at: a contact sheet of every picture and key
// frames of the scenes with the sprites composited on their landscapes.
#pragma once

#include <string>

#include "tools/paint/picture_set.h"

namespace noctiva::paint {

// Each writes its PNG files whole or not at all, and returns an empty string or
// what went wrong.
// With a sheet name, only that sheet's pictures, shown at twice their size
// ("icons": the two icons alone).
std::string WriteContactSheet(const PictureSet& set, const std::string& png_path,
                              const std::string& only_sheet = {});
// Into an existing folder.
std::string WritePreviews(const PictureSet& set, const std::string& directory);

}  // namespace noctiva::paint
