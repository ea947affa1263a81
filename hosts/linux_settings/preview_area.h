// The settings window's live preview: the show playing on a screen the size of
// the window's monitor, drawn smaller to fit, on the show's 150 ms beat, and
// paused while the window is hidden or minimised.
#pragma once

#include <gtk/gtk.h>

namespace noctiva {

// A new preview widget, `width` logical pixels wide, its height in the
// monitor's proportions.
GtkWidget* NewPreviewArea(int width);

}  // namespace noctiva
