// Top-level windows of the program: black, titled in UTF-8, with a built-in
// icon, the window manager's close request, and either a fixed size and place
// (the about dialog) or the whole screen (the show).
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <span>
#include <string_view>

#include "hosts/x11/x11_display.h"
#include "pictures/embedded_file.h"

namespace noctiva {

// Every icon file, by its name below pictures/icons/.
std::span<const EmbeddedFile> EmbeddedIconFiles();

struct TopWindow {
  int x = 0, y = 0, width = 0, height = 0;
  const char* title = "";
  std::string_view icon;  // a built-in icon's name
  std::uint32_t events = 0;
  bool fullScreen = false;  // over everything, without a frame
  bool fixedSize = false;
};

// Makes the window (unmapped).
xcb_window_t CreateTopWindow(const X11Display& display, const TopWindow& settings);

// True for the window manager's request to close `window`.
bool IsCloseRequest(const X11Display& display, const xcb_generic_event_t& event);

// Gives `window` the keyboard focus once it is mapped.
void FocusWhenMapped(const X11Display& display, const xcb_generic_event_t& event,
                     xcb_window_t window);

}  // namespace noctiva
