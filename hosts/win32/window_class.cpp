/*
 * Registers a window class for the running module with the given procedure, icon resource and
 * class style. Its pointer is the stock arrow, and the stock black brush erases each window's
 * background.
 */
#include "hosts/win32/window_class.h"

namespace noctiva {

void RegisterBlackWindowClass(const wchar_t* name, WNDPROC procedure, int iconId, UINT style) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.style = style;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(iconId));
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = static_cast<::HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = name;
  RegisterClassExW(&windowClass);
}

}  // namespace noctiva
