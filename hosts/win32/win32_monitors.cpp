/*
 * Gathers the monitor layout from one enumeration pass: every monitor widens `all`, and the one
 * flagged primary sets `primary`. If none is flagged, the primary screen's size at (0, 0) fills
 * in.
 */
#include "hosts/win32/win32_monitors.h"

namespace noctiva {
namespace {

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto& layout = *reinterpret_cast<MonitorLayout*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // A monitor whose information cannot be read is skipped, and TRUE keeps the enumeration going.
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  // Starting from the empty rectangle works because UnionRect returns the other rectangle when one
  // is empty.
  UnionRect(&layout.all, &layout.all, &info.rcMonitor);
  if ((info.dwFlags & MONITORINFOF_PRIMARY) != 0) layout.primary = info.rcMonitor;
  return TRUE;
}

}  // namespace

MonitorLayout CurrentMonitors() {
  MonitorLayout layout;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&layout));
  if (IsRectEmpty(&layout.primary)) {
    layout.primary = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    UnionRect(&layout.all, &layout.all, &layout.primary);
  }
  return layout;
}

}  // namespace noctiva
