// The Windows entry point: Noctiva2.SCR /s starts the show, /c shows the about
// dialog; any other argument string, and a second process beside a running
// one, ends at once without a window.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

#include "hosts/win32/win32_bgform.h"
#include "hosts/win32/win32_platform.h"
#include "hosts/win32/win32_setform.h"
#include "startup/command_line.h"
#include "startup/program_arguments.h"

namespace noctiva {
namespace {

// Only the four switches select a mode, and they are plain ASCII: every other
// character becomes a '?', which none of them contains.
std::string Narrow(std::wstring_view text) {
  std::string narrow;
  for (const wchar_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
  return narrow;
}

int SaverMain(std::wstring_view arguments) {
  static Win32Platform platform;
  if (platform.AnotherInstanceRunning()) return 0;
  switch (ModeFor(Narrow(arguments))) {
    case SaverMode::saver:
      RunBackgroundWindow(platform);
    case SaverMode::about:
      RunSetform(platform);
    case SaverMode::none:
      break;
  }
  return 0;
}

}  // namespace
}  // namespace noctiva

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  return noctiva::SaverMain(noctiva::ProgramArguments(GetCommandLineW()));
}
