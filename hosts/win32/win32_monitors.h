// The monitors as the system arranges them, in screen coordinates: the primary
// monitor has its top-left corner at (0, 0), the others lie around it, left of
// or above it at negative coordinates.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace noctiva {

struct MonitorLayout {
  // The smallest rectangle holding every monitor.
  RECT all{};
  // The primary monitor, whose pixels the show measures.
  RECT primary{};
};

// The layout now, in device pixels for a process aware of each monitor's DPI;
// the primary screen alone when the system lists no monitor.
MonitorLayout CurrentMonitors();

inline int Width(const RECT& r) { return r.right - r.left; }
inline int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace noctiva
