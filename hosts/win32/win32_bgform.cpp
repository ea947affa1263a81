#include "hosts/win32/win32_bgform.h"

#include "display/bgform.h"
#include "hosts/win32/resource_ids.h"
#include "hosts/win32/win32_monitors.h"
#include "hosts/win32/win32_stage_output.h"
#include "hosts/win32/window_class.h"

namespace noctiva {
namespace {

constexpr wchar_t kClassName[] = L"Noctiva2.bgform";

struct BackgroundWindow {
  HWND window = nullptr;
  Bgform* form = nullptr;
  Win32StageOutput* output = nullptr;
  // The window's top-left corner in screen coordinates.
  POINT origin{};
};
BackgroundWindow current;

// Covers every monitor with the window and binds the display to the primary
// one, where the stage plays; on the first call before the show loads, later
// whenever the monitors change.
void FollowMonitors() {
  const MonitorLayout monitors = CurrentMonitors();
  current.origin = {monitors.all.left, monitors.all.top};
  SetWindowPos(current.window, HWND_TOPMOST, monitors.all.left, monitors.all.top,
               Width(monitors.all), Height(monitors.all), SWP_NOACTIVATE);
  const int width = Width(monitors.primary), height = Height(monitors.primary);
  current.output->Bind(monitors.primary.left - current.origin.x,
                       monitors.primary.top - current.origin.y, width, height);
  if (current.form != nullptr) {
    // Placed by the show's rule on the primary monitor as it is now, from the
    // next tick on; until then every monitor is black.
    current.form->screenWidthPx = width;
    current.form->screenHeightPx = height;
    InvalidateRect(current.window, nullptr, TRUE);
  }
}

LRESULT CALLBACK BgformProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Bgform* form = current.form;
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_TIMER:
      if (wParam == Win32Platform::kTimer1Id) form->Timer1Timer();
      return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      form->KeyDown();
      return 0;
    // A click begins with a button going down, which already ends the show; the
    // wheel counts as buttons of the mouse as well.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
      form->MouseDown();
      return 0;
    // In screen coordinates, one space over every monitor: crossing from one
    // monitor to the next is movement like any other, and moving the window
    // when the monitors change is none.
    case WM_MOUSEMOVE:
      form->MouseMove(current.origin.x + static_cast<short>(LOWORD(lParam)),
                      current.origin.y + static_cast<short>(HIWORD(lParam)));
      return 0;
    // A monitor added, removed, resized or moved: the black follows at once.
    case WM_DISPLAYCHANGE:
      FollowMonitors();
      return 0;
    // The window keeps covering every monitor in device pixels, whatever the
    // scale of the monitor it is counted on; the suggested size is not taken.
    case WM_DPICHANGED:
      return 0;
    // Asked to close (the system's close key, or the session ending): the same
    // end as on user input.
    case WM_CLOSE:
      form->Teardown();
      return 0;
  }
  // A repaint, like the first paint, is the class's black until the next
  // present step.
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void RunBackgroundWindow(Win32Platform& platform) {
  // The program's manifest declares it aware of each monitor's DPI, so the
  // window and the stage are measured and drawn in device pixels: one stage
  // pixel is one pixel of the primary monitor, never the system's enlargement.
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // A device context of its own: each tick's copy reuses it, where a context
  // from the shared cache is set up for the whole window every time (under
  // Wine that cost grew with the area the window covers).
  RegisterBlackWindowClass(kClassName, BgformProc, NOCTIVA_ICON_BGFORM, CS_DBLCLKS | CS_OWNDC);

  const HWND window = CreateWindowExW(WS_EX_TOPMOST, kClassName, L"BackGround", WS_POPUP, 0, 0, 0,
                                      0, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) platform.EndProgram();
  platform.SetTimerWindow(window);

  static Win32StageOutput output(window);
  if (!output.ok()) platform.EndProgram();
  current.window = window;
  current.output = &output;
  FollowMonitors();
  static Bgform form(platform);
  form.Load();
  current.form = &form;

  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(window);
  platform.RunMessageLoop();
}

}  // namespace noctiva
