#include "hosts/win32/win32_setform.h"

#include <array>

#include "dialog/setform_layout.h"
#include "hosts/win32/resource_ids.h"
#include "hosts/win32/window_class.h"
#include "startup/cursor.h"

namespace noctiva {
namespace {

constexpr wchar_t kClassName[] = L"Noctiva2.setform";
constexpr wchar_t kMincho[] = L"ＭＳ 明朝";
// Character heights in pixels at 96 dots per inch: 24 and 13.5 point.
constexpr int kMincho24Px = 32;
constexpr int kMincho13_5Px = 18;
// Labels are numbered from this id in their order in the layout.
constexpr int kFirstLabelId = 100;

Win32Platform* platform = nullptr;

HFONT MinchoFont(int pixels) {
  return CreateFontW(-pixels, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     FIXED_PITCH | FF_MODERN, kMincho);
}

HFONT FontFor(FontKind kind) {
  static const HFONT mincho24 = MinchoFont(kMincho24Px);
  static const HFONT mincho13_5 = MinchoFont(kMincho13_5Px);
  switch (kind) {
    case FontKind::mincho24:
      return mincho24;
    case FontKind::mincho13_5:
      return mincho13_5;
    case FontKind::dialogDefault:
      break;
  }
  return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HWND AddControl(HWND parent, const wchar_t* kind, const char* text, DWORD style, TwipsRect rect,
                int id, HFONT font) {
  const PixelRect r = ToPixels(rect);
  const HWND control = CreateWindowExW(
      0, kind, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, r.x, r.y, r.w, r.h, parent,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

LRESULT CALLBACK SetformProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CTLCOLORSTATIC: {
      // Every label: its own text colour on black.
      const int index = GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) - kFirstLabelId;
      const auto dc = reinterpret_cast<::HDC>(wParam);
      if (index >= 0 && index < static_cast<int>(kSetformLabels.size())) {
        const LabelLayout& label = kSetformLabels[static_cast<std::size_t>(index)];
        SetTextColor(dc, RGB(label.red, label.green, label.blue));
      }
      SetBkColor(dc, RGB(0, 0, 0));
      return reinterpret_cast<LRESULT>(GetStockObject(BLACK_BRUSH));
    }
    // OK is the default button: Enter presses it.
    case DM_GETDEFID:
      return MAKELRESULT(IDOK, DC_HASDEFID);
    case WM_COMMAND:
      // OK clicked, or pressed with Enter or Space. Esc (IDCANCEL) does nothing.
      if (LOWORD(wParam) == IDOK && HIWORD(wParam) == BN_CLICKED) platform->EndProgram();
      return 0;
    // The unload handling: every way of closing the window ends the program.
    case WM_CLOSE:
    case WM_DESTROY:
      platform->EndProgram();
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

void RunSetform(Win32Platform& owner) {
  platform = &owner;
  // The dialog is laid out in pixels at 96 dots per inch, and the system
  // enlarges it on a scaled screen: its windows are made unaware of DPI,
  // whatever the manifest declares for the saver's window. Looked up at run
  // time, as systems before Windows 10 1607 do not have the call.
  using SetThreadDpiContext = DPI_AWARENESS_CONTEXT(WINAPI*)(DPI_AWARENESS_CONTEXT);
  if (const FARPROC call =
          GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetThreadDpiAwarenessContext")) {
    reinterpret_cast<SetThreadDpiContext>(reinterpret_cast<void*>(call))(
        DPI_AWARENESS_CONTEXT_UNAWARE);
  }
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  RegisterBlackWindowClass(kClassName, SetformProc, NOCTIVA_ICON_APP);

  // The frame around the designed client area: title bar with icon, caption
  // and close box.
  constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
  const PixelRect client = ToPixels(kSetformClient);
  RECT frame{client.x, client.y, client.x + client.w, client.y + client.h};
  AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
  const HWND window = CreateWindowExW(
      0, kClassName, Wide(kSetformCaption).c_str(), kStyle, frame.left, frame.top,
      frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) owner.EndProgram();

  // The controls in tab order: the labels take no focus, so OK is the only stop.
  constexpr DWORD kLabel = SS_NOPREFIX;
  int id = kFirstLabelId;
  for (std::size_t i = 0; i < 3; ++i) {
    const LabelLayout& label = kSetformLabels[i];
    AddControl(window, L"STATIC", label.text,
               kLabel | (label.align == Align::left ? SS_LEFT : SS_CENTER), label.rect, id++,
               FontFor(label.font));
  }
  const HWND command1 = AddControl(window, L"BUTTON", kCommand1Text, WS_TABSTOP | BS_DEFPUSHBUTTON,
                                   kCommand1, IDOK, FontFor(FontKind::dialogDefault));
  const LabelLayout& label4 = kSetformLabels[3];
  AddControl(window, L"STATIC", label4.text,
             kLabel | (label4.align == Align::left ? SS_LEFT : SS_CENTER), label4.rect, id,
             FontFor(label4.font));

  // The load handling: the pointer is visible while the dialog is open.
  ShowMouse(owner);
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(command1);
  owner.RunMessageLoop(window);
}

}  // namespace noctiva
