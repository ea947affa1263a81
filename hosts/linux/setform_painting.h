// The about dialog drawn with cairo and pango, the same on X11 and Wayland: a
// black client area with the title, the word for screen saver, the version,
// the legal notice and the OK button (Command1), pushed or not. Part of the
// dialog module (dialog_module.cpp), which the hosts load to paint their
// dialog's surfaces.
#pragma once

#include <cairo.h>
#include <pango/pango-font.h>

#include <array>

namespace noctiva {

class SetformPainting {
 public:
  // Finds the dialog's fonts (through fontconfig, so that a missing Mincho
  // family resolves to the installed Mincho face).
  SetformPainting();
  ~SetformPainting();
  SetformPainting(const SetformPainting&) = delete;
  SetformPainting& operator=(const SetformPainting&) = delete;

  // Draws the whole client area on `cr` at (0, 0), off the screen first so
  // that nothing shows half-drawn.
  void Paint(cairo_t* cr, bool pushed) const;

  // Draws one line of text in the dialog's default face, centred in the box
  // (for the hosts' own title strips).
  void Caption(cairo_t* cr, int x, int y, int w, int h, const char* text, double red, double green,
               double blue) const;

 private:
  std::array<PangoFontDescription*, 3> fonts_{};
};

}  // namespace noctiva
