// Prints the monitors as a Windows program sees them, one a line, WxH+X+Y in
// virtual-screen coordinates, the primary's line ending in " primary":
//
//   monitors.exe
//
// The Wine tests compare this list with the X server's monitors, so that a
// Wine that sees fewer of them than the server has is named as the cause.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>

namespace {

BOOL CALLBACK Print(HMONITOR monitor, HDC, LPRECT, LPARAM) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  const RECT& r = info.rcMonitor;
  std::printf("%ldx%ld%+ld%+ld%s\n", r.right - r.left, r.bottom - r.top, r.left, r.top,
              (info.dwFlags & MONITORINFOF_PRIMARY) != 0 ? " primary" : "");
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t**) {
  if (argc != 1) {
    std::fprintf(stderr, "usage: monitors.exe\n");
    return 2;
  }
  if (!EnumDisplayMonitors(nullptr, nullptr, Print, 0)) {
    std::fprintf(stderr, "monitors.exe: the monitors could not be listed\n");
    return 1;
  }
  return 0;
}
