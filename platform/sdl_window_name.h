// The window's title in the X11 property WM_NAME as UTF-8. SDL writes that
// property in the C library's locale, which garbles any title that is not
// plain ASCII unless the process has set a UTF-8 locale; tools and window
// managers that read WM_NAME rather than _NET_WM_NAME then see mojibake.
#pragma once

#include <SDL2/SDL.h>

namespace noctiva {

// Writes `title` to WM_NAME and WM_ICON_NAME as UTF8_STRING; does nothing off X11.
void SetUtf8WindowName(SDL_Window* window, const char* title);

}  // namespace noctiva
