/*
 * Creates the program's top-level windows on the X server and recognises two window-manager
 * events. CreateTopWindow makes the window and then sets its titles, class, close protocol, size
 * hints, optional full-screen state and icon as properties. It does not map the window.
 * IsCloseRequest and FocusWhenMapped each take one event and look only at its type, with the
 * sent-event bit masked off. The WM_DELETE_WINDOW atom is interned once per process and is shared
 * by window creation and the close check.
 */
#include "hosts/x11/x11_window.h"

#include <cstring>
#include <vector>

#include "hosts/x11/bmp_icon.h"

namespace noctiva {
namespace {

void SetProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                 std::uint8_t format, std::uint32_t count, const void* data) {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, type, format, count, data);
}

// Looks for the icon by name among the embedded files. An unknown name, or a file that DecodeIcon
// turns into an empty vector, leaves the window without _NET_WM_ICON. The property's item count is
// the vector's size in 32-bit values.
void SetIcon(const X11Display& display, xcb_window_t window, std::string_view name) {
  for (const EmbeddedFile& file : EmbeddedIconFiles()) {
    if (file.path != name) continue;
    const std::vector<std::uint32_t> icon = DecodeIcon(file.bytes);
    if (icon.empty()) return;
    SetProperty(display.connection, window, InternAtom(display.connection, "_NET_WM_ICON"),
                XCB_ATOM_CARDINAL, 32, static_cast<std::uint32_t>(icon.size()), icon.data());
  }
}

// The static local is interned on the first call only; every later call returns that same value.
xcb_atom_t DeleteAtom(const X11Display& display) {
  static const xcb_atom_t atom = InternAtom(display.connection, "WM_DELETE_WINDOW");
  return atom;
}

}  // namespace

xcb_window_t CreateTopWindow(const X11Display& display, const TopWindow& settings) {
  xcb_connection_t* c = display.connection;
  const xcb_window_t window = xcb_generate_id(c);
  // xcb takes the values in the bit order of the mask, so the background pixel (XCB_CW_BACK_PIXEL)
  // must come before the event mask (XCB_CW_EVENT_MASK).
  const std::uint32_t values[] = {display.screen->black_pixel, settings.events};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, display.screen->root,
                    static_cast<std::int16_t>(settings.x), static_cast<std::int16_t>(settings.y),
                    static_cast<std::uint16_t>(settings.width),
                    static_cast<std::uint16_t>(settings.height), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    display.screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);

  const xcb_atom_t utf8 = InternAtom(c, "UTF8_STRING");
  // strlen leaves out the title's terminating zero, so the zero is not sent with the names.
  const auto length = static_cast<std::uint32_t>(std::strlen(settings.title));
  for (const xcb_atom_t property :
       {xcb_atom_t{XCB_ATOM_WM_NAME}, xcb_atom_t{XCB_ATOM_WM_ICON_NAME},
        InternAtom(c, "_NET_WM_NAME"), InternAtom(c, "_NET_WM_ICON_NAME")}) {
    SetProperty(c, window, property, utf8, 8, length, settings.title);
  }
  // WM_CLASS is two zero-terminated strings, the instance and then the class. sizeof counts the
  // implicit last zero, so 18 bytes are sent and both terminators go.
  static constexpr char kClass[] = "noctiva2\0Noctiva2";
  SetProperty(c, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof kClass, kClass);
  const xcb_atom_t protocols[] = {DeleteAtom(display)};
  SetProperty(c, window, InternAtom(c, "WM_PROTOCOLS"), XCB_ATOM_ATOM, 32, 1, protocols);

  // WM_NORMAL_HINTS: where the window goes and, when fixed, that its size stays.
  enum : std::uint32_t { kUSPosition = 1, kUSSize = 2, kPMinSize = 16, kPMaxSize = 32 };
  // The 18 fields of WM_SIZE_HINTS are the flags, then x, y, width and height, then the minimum
  // and maximum sizes at 5–8, with the rest left at zero. Minimum and maximum both equal the size,
  // but they count only when their flags are set. For a fixed 400 x 300 window the flags are
  // 1|2|16|32 = 51.
  std::uint32_t hints[18] = {};
  hints[0] = kUSPosition | kUSSize | (settings.fixedSize ? kPMinSize | kPMaxSize : 0);
  hints[1] = static_cast<std::uint32_t>(settings.x);
  hints[2] = static_cast<std::uint32_t>(settings.y);
  hints[3] = hints[5] = hints[7] = static_cast<std::uint32_t>(settings.width);
  hints[4] = hints[6] = hints[8] = static_cast<std::uint32_t>(settings.height);
  SetProperty(c, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);

  if (settings.fullScreen) {
    const xcb_atom_t states[] = {InternAtom(c, "_NET_WM_STATE_FULLSCREEN"),
                                 InternAtom(c, "_NET_WM_STATE_ABOVE")};
    SetProperty(c, window, InternAtom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 32, 2, states);
    // No compositing delays: the show's frames go straight to the screen.
    const std::uint32_t bypass = 1;
    SetProperty(c, window, InternAtom(c, "_NET_WM_BYPASS_COMPOSITOR"), XCB_ATOM_CARDINAL, 32, 1,
                &bypass);
  }
  SetIcon(display, window, settings.icon);
  return window;
}

bool IsCloseRequest(const X11Display& display, const xcb_generic_event_t& event) {
  // Clearing the top bit also accepts events delivered through SendEvent, which the server marks
  // with that bit.
  if ((event.response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
  const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
  // The format check makes sure data32 is the member that holds the atom.
  return message.format == 32 && message.data.data32[0] == DeleteAtom(display);
}

void FocusWhenMapped(const X11Display& display, const xcb_generic_event_t& event,
                     xcb_window_t window) {
  if ((event.response_type & 0x7F) != XCB_MAP_NOTIFY) return;
  if (reinterpret_cast<const xcb_map_notify_event_t&>(event).window != window) return;
  // POINTER_ROOT is where the focus goes back to if this window becomes unviewable.
  xcb_set_input_focus(display.connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
}

}  // namespace noctiva
