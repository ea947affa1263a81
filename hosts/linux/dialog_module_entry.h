// The boundary between the program and its dialog module, noctiva2-dialog.so,
// which holds everything of the about dialog that needs cairo, pango and
// fontconfig; the program loads it only when the dialog is shown, so that the
// show never maps those libraries. Only plain C types cross it: the host keeps
// its windows, events and input, and the module only paints.
#pragma once

#include <cstdint>

extern "C" {

// Forward declarations of xcb's types: the Wayland host needs no xcb header.
struct xcb_connection_t;
struct xcb_visualtype_t;

// The module's state: the dialog's fonts, found once.
struct NoctivaDialogFonts;

// A 32-bit image in memory (0x00RRGGBB words, `stride` bytes a row), `scale`
// device pixels to each of the dialog's pixels.
struct NoctivaDialogImage {
  std::uint32_t* pixels;
  int width, height, stride, scale;
};

struct NoctivaDialogFunctions {
  // Finds the dialog's fonts, and lets go of them.
  NoctivaDialogFonts* (*openFonts)();
  void (*closeFonts)(NoctivaDialogFonts* fonts);
  // The whole client area, Command1 pushed (1) or not (0), with its top-left
  // corner at (0, top) in the image's pixels before scaling.
  void (*paintOnImage)(const NoctivaDialogFonts* fonts, const NoctivaDialogImage* image, int top,
                       int pushed);
  // A title strip `height` high across the top of the image: the caption on
  // dark blue, and a close box `closeWidth` wide at the right.
  void (*paintStripOnImage)(const NoctivaDialogFonts* fonts, const NoctivaDialogImage* image,
                            int height, int closeWidth, const char* caption);
  // The whole client area on an X window (or pixmap) of this visual and size.
  void (*paintOnXcb)(const NoctivaDialogFonts* fonts, xcb_connection_t* connection,
                     std::uint32_t drawable, xcb_visualtype_t* visual, int width, int height,
                     int pushed);
};

// The module's one exported name: its functions, or null when the program asks
// for another `version` of this boundary than the module was built with.
#define NOCTIVA_DIALOG_ENTRY "noctiva2_dialog_functions"
typedef const NoctivaDialogFunctions* (*NoctivaDialogEntry)(unsigned version);
}

inline constexpr unsigned kNoctivaDialogVersion = 1;
