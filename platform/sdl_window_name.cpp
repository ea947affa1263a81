/*
 * Writes a window's title straight to its X11 name properties as UTF-8 bytes, bypassing SDL's
 * locale-dependent conversion; builds without X11 support and sessions on other drivers leave the
 * window untouched.
 */
#include "platform/sdl_window_name.h"

#include <SDL2/SDL_syswm.h>

#include <cstring>
#include <initializer_list>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#endif

namespace noctiva {

void SetUtf8WindowName(SDL_Window* window, const char* title) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  const auto* bytes = reinterpret_cast<const unsigned char*>(title);
  const int length = static_cast<int>(std::strlen(title));
  // Both properties get the same bytes in 8-bit format, replacing any earlier value.
  for (const Atom property : {XA_WM_NAME, XA_WM_ICON_NAME}) {
    XChangeProperty(display, info.info.x11.window, property, utf8, 8, PropModeReplace, bytes,
                    length);
  }
  // Sends the queued property changes now rather than with later Xlib traffic.
  XFlush(display);
#else
  (void)window;
  (void)title;
#endif
}

}  // namespace noctiva
