// The program's windows share one kind of class: a black background that the
// system paints on every repaint, the arrow pointer and one of the built-in icons.
#pragma once

#include <windows.h>

namespace noctiva {

void RegisterBlackWindowClass(const wchar_t* name, WNDPROC procedure, int iconId, UINT style = 0);

}  // namespace noctiva
