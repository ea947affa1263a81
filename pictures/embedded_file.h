// Files built into the program at build time (see tools/embed).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace noctiva {

struct EmbeddedFile {
  std::string_view path;  // relative to its folder in the source tree, e.g. "dorotabo/back.bmp"
  std::span<const std::uint8_t> bytes;
};

// Every picture file of the three sheets, by its path below pictures/.
std::span<const EmbeddedFile> EmbeddedPictureFiles();

}  // namespace noctiva
