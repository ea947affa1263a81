#include "hosts/win32/win32_platform.h"

#include <string>

#include "hosts/win32/win32_monitors.h"

namespace noctiva {
namespace {

// One name for every process of the saver in this log-on session. The system
// drops the mutex when its last holder ends, however it ends, and nothing is
// left on disk or in the registry.
constexpr wchar_t kInstanceMutexName[] = L"Local\\Noctiva2.Saver";

}  // namespace

Win32Platform::Win32Platform() {
  // Never closed: held for the whole life of the process.
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, kInstanceMutexName);
  anotherInstance_ = mutex != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
}

ScreenTwips Win32Platform::ScreenSize() {
  const HDC screen = GetDC(nullptr);
  const int dpiX = GetDeviceCaps(screen, LOGPIXELSX);
  const int dpiY = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  const float twipsX = dpiX > 0 ? 1440.0f / static_cast<float>(dpiX) : 15.0f;
  const float twipsY = dpiY > 0 ? 1440.0f / static_cast<float>(dpiY) : 15.0f;
  // The show's screen is the primary monitor, the one it plays on.
  const RECT primary = CurrentMonitors().primary;
  return {static_cast<float>(Width(primary)) * twipsX, static_cast<float>(Height(primary)) * twipsY,
          twipsX, twipsY};
}

void Win32Platform::StartTimer(int intervalMs) {
  // WM_TIMER is posted only when the queue is otherwise empty and never piles
  // up: a late tick runs once, and the missed ones are not made up.
  SetTimer(timerWindow_, kTimer1Id, static_cast<UINT>(intervalMs), nullptr);
}

void Win32Platform::EndProgram() { ExitProcess(0); }

void Win32Platform::RunMessageLoop(HWND dialog) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (dialog != nullptr && IsDialogMessageW(dialog, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  ExitProcess(0);
}

std::wstring Wide(const char* utf8) {
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
  if (length <= 1) return {};
  std::wstring text(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), length);
  text.resize(static_cast<std::size_t>(length) - 1);
  return text;
}

}  // namespace noctiva
