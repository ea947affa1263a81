#include "hosts/win32/win32_bgform.h"

#include <algorithm>
#include <cstdint>

#include "display/bgform.h"
#include "hosts/win32/resource_ids.h"
#include "hosts/win32/window_class.h"
#include "platform/raster.h"

// The raster layer names its handles and calls as the system does; inside the
// namespace its names win, so the system's are written with `::` here.
namespace noctiva {
namespace {

constexpr wchar_t kClassName[] = L"Noctiva2.bgform";

// The window's surface: a top-down 32-bit DIB section of the screen's size in
// the display format (0x00RRGGBB), bound as the raster layer's display. The
// show draws into its pixels with the raster layer; each changed rectangle
// goes to the window with one GDI BitBlt.
class DibSurface {
 public:
  DibSurface(HWND window, int width, int height) : window_(window), width_(width), height_(height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const ::HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    memory_ = ::CreateCompatibleDC(nullptr);
    if (bitmap == nullptr || memory_ == nullptr) return;
    ::SelectObject(memory_, bitmap);
    pixels_ = static_cast<std::uint32_t*>(bits);
    // A new DIB section is all zero: black.
    BindDisplay({PixelView{pixels_, width, height, width},
                 [this](int x, int y, int w, int h) { Show(x, y, w, h); }});
  }

  // The window keeps no image of its own: the part the system asks to repaint
  // becomes black on the surface and is shown so until the next present step.
  void Paint() {
    PAINTSTRUCT paint;
    const ::HDC dc = BeginPaint(window_, &paint);
    if (pixels_ != nullptr) {
      const RECT& r = paint.rcPaint;
      const int left = std::max<int>(r.left, 0);
      const int right = std::min<int>(r.right, width_);
      for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, height_); ++y) {
        std::fill(pixels_ + static_cast<std::ptrdiff_t>(y) * width_ + left,
                  pixels_ + static_cast<std::ptrdiff_t>(y) * width_ + std::max(left, right), 0u);
      }
      ::BitBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, memory_, r.left, r.top,
               SRCCOPY);
    }
    EndPaint(window_, &paint);
  }

 private:
  void Show(int x, int y, int w, int h) {
    const ::HDC dc = GetDC(window_);
    ::BitBlt(dc, x, y, w, h, memory_, x, y, SRCCOPY);
    ReleaseDC(window_, dc);
  }

  HWND window_;
  int width_;
  int height_;
  ::HDC memory_ = nullptr;
  std::uint32_t* pixels_ = nullptr;
};

struct BackgroundWindow {
  Bgform* form = nullptr;
  DibSurface* surface = nullptr;
};
BackgroundWindow current;

LRESULT CALLBACK BgformProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  Bgform* form = current.form;
  if (form == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_TIMER:
      if (wParam == Win32Platform::kTimer1Id) form->Timer1Timer();
      return 0;
    case WM_PAINT:
      if (current.surface != nullptr) {
        current.surface->Paint();
        return 0;
      }
      break;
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
    case WM_MOUSEMOVE:
      form->MouseMove(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      return 0;
    // Asked to close (the system's close key, or the session ending): the same
    // end as on user input.
    case WM_CLOSE:
      form->Teardown();
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void RunBackgroundWindow(Win32Platform& platform) {
  // The stage is never scaled: on a screen the system scales up, the show still
  // measures and draws real pixels, not the system's enlarged ones. Looked up
  // at run time, as systems older than Vista do not have the call.
  using SetDpiAware = BOOL(WINAPI*)();
  if (const FARPROC call = GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDPIAware")) {
    reinterpret_cast<SetDpiAware>(reinterpret_cast<void*>(call))();
  }
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterBlackWindowClass(kClassName, BgformProc, NOCTIVA_ICON_BGFORM, CS_DBLCLKS);

  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  const HWND window = CreateWindowExW(WS_EX_TOPMOST, kClassName, L"BackGround", WS_POPUP, 0, 0,
                                      width, height, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) platform.EndProgram();
  platform.SetTimerWindow(window);

  static DibSurface surface(window, width, height);
  static Bgform form(platform);
  current.surface = &surface;
  form.Load();
  current.form = &form;

  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(window);
  platform.RunMessageLoop();
}

}  // namespace noctiva
