// Which key a key event names, by its keysym in the server's keyboard map (the
// first symbol of the key's code, as a key pressed without modifiers gives).
#pragma once

#include <xcb/xcb.h>

#include <cstdint>

#include "hosts/x11/x11_display.h"

namespace noctiva {

inline constexpr std::uint32_t kKeySpace = 0x0020;
inline constexpr std::uint32_t kKeyReturn = 0xFF0D;
inline constexpr std::uint32_t kKeyPadEnter = 0xFF8D;

std::uint32_t KeySymbol(const X11Display& display, xcb_keycode_t code);

}  // namespace noctiva
