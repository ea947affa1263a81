/*
 * Asks the server for one keycode's mapping and returns its first keysym, the symbol without
 * modifiers, or 0 when no reply comes or the key maps to nothing.
 */
#include "hosts/x11/x11_keys.h"

#include <cstdlib>

namespace noctiva {

std::uint32_t KeySymbol(const X11Display& display, xcb_keycode_t code) {
  xcb_connection_t* c = display.connection;
  xcb_get_keyboard_mapping_reply_t* map =
      xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, code, 1), nullptr);
  if (map == nullptr) return 0;
  const std::uint32_t symbol = xcb_get_keyboard_mapping_keysyms_length(map) > 0
                                   ? xcb_get_keyboard_mapping_keysyms(map)[0]
                                   : 0;
  std::free(map);
  return symbol;
}

}  // namespace noctiva
