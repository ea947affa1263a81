// The program's two 32 x 32 icons in the sixteen standard colours.
#pragma once

#include <cstdint>
#include <vector>

namespace noctiva::paint {

inline constexpr int kIconSize = 32;

// A grey head on black: the program's icon and the about dialog's.
std::vector<std::uint8_t> PaintAppIcon();
// A black-and-white face: the background window's icon.
std::vector<std::uint8_t> PaintBackgroundIcon();

}  // namespace noctiva::paint
