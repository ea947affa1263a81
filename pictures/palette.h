// The one palette shared by every picture, as 0x00RRGGBB values (the display's
// 32-bit pixel format).
#pragma once

#include <array>
#include <cstdint>

namespace noctiva {

inline constexpr std::uint8_t kPaletteWhite = 251;
inline constexpr std::uint8_t kPaletteBlack = 255;
inline constexpr std::uint8_t kPaletteSilver = 243;  // C0C0C0
inline constexpr std::uint8_t kPaletteGrey = 244;    // 808080

// Fills the 256 entries in four bands: 0 to 15 a grey ramp, each level times 0x010101 (0x10 gives
// 0x101010); 16 to 235 white; 236 to 251 the kSystem colours, so 243 is 236 + 7, C0C0C0, and 251
// is 236 + 15, white; 252 to 255 black.
constexpr std::array<std::uint32_t, 256> MakePalette() {
  std::array<std::uint32_t, 256> palette{};
  constexpr std::uint8_t kRamp[16] = {0x00, 0x10, 0x21, 0x31, 0x42, 0x52, 0x63, 0x73,
                                      0x8C, 0x9C, 0xAD, 0xBD, 0xCE, 0xDE, 0xEF, 0xFF};
  for (int i = 0; i < 16; ++i) palette[i] = kRamp[i] * 0x010101u;
  for (int i = 16; i <= 235; ++i) palette[i] = 0xFFFFFF;
  constexpr std::uint32_t kSystem[16] = {0x000000, 0xBF0000, 0x00BF00, 0xBFBF00, 0x0000BF, 0xBF00BF,
                                         0x00BFBF, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                         0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
  for (int i = 0; i < 16; ++i) palette[236 + i] = kSystem[i];
  for (int i = 252; i <= 255; ++i) palette[i] = 0x000000;
  return palette;
}

inline constexpr std::array<std::uint32_t, 256> kPalette = MakePalette();

// The only entries a picture's pixels may use.
constexpr bool IsAllowedPaletteIndex(int index) {
  // Every allowed entry has red = green = blue: the ramp, C0C0C0, 808080, white and black.
  return index <= 15 || index == kPaletteSilver || index == kPaletteGrey ||
         index == kPaletteWhite || index == kPaletteBlack;
}

}  // namespace noctiva
