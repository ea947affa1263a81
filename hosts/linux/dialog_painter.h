// The about dialog's painting as the Linux hosts reach it: from the dialog
// module noctiva2-dialog.so, loaded when the dialog is first shown, so that the
// show itself never loads cairo, pango or fontconfig. The module is taken only
// from where the program's own file lies: beside it (the build tree) or in the
// installed library folder relative to it; never from the current folder or a
// search path, so that no other account can slip in a module of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "hosts/linux/dialog_module_entry.h"

namespace noctiva {

class DialogPainter {
 public:
  // Loads the module and finds the fonts; when it cannot, prints one line on
  // standard error and ends the program with status 1.
  DialogPainter();
  ~DialogPainter();
  DialogPainter(const DialogPainter&) = delete;
  DialogPainter& operator=(const DialogPainter&) = delete;

  // The client area at (0, top) of a 32-bit image.
  void PaintOnImage(const NoctivaDialogImage& image, int top, bool pushed) const;
  // A title strip `height` high across the image's top, with a close box.
  void PaintStripOnImage(const NoctivaDialogImage& image, int height, int closeWidth,
                         const char* caption) const;
  // The client area on an X window of this visual and size.
  void PaintOnXcb(xcb_connection_t* connection, std::uint32_t drawable, xcb_visualtype_t* visual,
                  int width, int height, bool pushed) const;

  // True when the client-area position (x, y) is over Command1.
  static bool OverCommand1(double x, double y);

 private:
  const NoctivaDialogFunctions* functions_;
  NoctivaDialogFonts* fonts_;
};

// The places the module is looked for, in order, for the program at `program`
// (its real path).
std::vector<std::filesystem::path> DialogModulePlaces(const std::filesystem::path& program);

}  // namespace noctiva
