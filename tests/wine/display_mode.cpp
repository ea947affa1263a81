// Changes the display mode of one monitor as a Windows program does, so that
// the system rearranges the monitors and tells every window (WM_DISPLAYCHANGE):
//
//   display-mode.exe primary|other WIDTH HEIGHT
//
// "other" is the first monitor that is not the primary. Ends with the status
// ChangeDisplaySettingsEx returns (0 when the mode was set).
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct Search {
  bool primary = false;
  std::wstring device;
};

BOOL CALLBACK Consider(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto& search = *reinterpret_cast<Search*>(data);
  MONITORINFOEXW info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  if (((info.dwFlags & MONITORINFOF_PRIMARY) != 0) != search.primary) return TRUE;
  search.device = info.szDevice;
  return FALSE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 4 || (std::wcscmp(argv[1], L"primary") != 0 && std::wcscmp(argv[1], L"other") != 0)) {
    std::fprintf(stderr, "usage: display-mode.exe primary|other WIDTH HEIGHT\n");
    return 2;
  }
  Search search;
  search.primary = std::wcscmp(argv[1], L"primary") == 0;
  EnumDisplayMonitors(nullptr, nullptr, Consider, reinterpret_cast<LPARAM>(&search));
  if (search.device.empty()) {
    std::fprintf(stderr, "display-mode.exe: no such monitor\n");
    return 2;
  }
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmPelsWidth = std::wcstoul(argv[2], nullptr, 10);
  mode.dmPelsHeight = std::wcstoul(argv[3], nullptr, 10);
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  const LONG status = ChangeDisplaySettingsExW(search.device.c_str(), &mode, nullptr, 0, nullptr);
  if (status != DISP_CHANGE_SUCCESSFUL) {
    std::fprintf(stderr, "display-mode.exe: %ls: status %ld\n", search.device.c_str(), status);
  }
  return static_cast<int>(status);
}
