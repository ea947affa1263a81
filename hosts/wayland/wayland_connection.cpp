/*
 * Binds the compositor's globals from registry events and keeps one WaylandOutput per output,
 * which its listeners fill in place with mode, transform, scale and logical size. Pointer and
 * keyboard listeners act on nothing: each event becomes a WaylandInput appended to the
 * connection's input vector, for the host's loop to drain. ConnectWayland must run first. It
 * registers the registry listener and makes two roundtrips: the first brings the globals, the
 * second the first events of the objects just bound, after which UpdateSeat binds the pointer and
 * keyboard. Outputs the registry withdraws are only marked, and DropRemovedOutputs releases them
 * later.
 */
#include "hosts/wayland/wayland_connection.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace noctiva {
namespace {

// Recovers the connection from the user data that the registry, seat, pointer and keyboard
// listeners were registered with; output listeners get their WaylandOutput instead.
WaylandConnection& Of(void* data) { return *static_cast<WaylandConnection*>(data); }

void OutputGeometry(void* data, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t,
                    const char*, const char*, int32_t transform) {
  // Only the transform is kept from the geometry; DeviceWidth and DeviceHeight use it to decide
  // whether the mode's sides swap.
  static_cast<WaylandOutput*>(data)->transform = transform;
}

void OutputMode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height, int32_t) {
  // Modes other than the current one are skipped, so the size kept is the mode the output shows
  // now.
  if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
  auto* output = static_cast<WaylandOutput*>(data);
  output->modeWidth = width;
  output->modeHeight = height;
}

// Stays true after the first done; later changes overwrite the fields in place between dones.
void OutputDone(void* data, wl_output*) { static_cast<WaylandOutput*>(data)->described = true; }

void OutputScale(void* data, wl_output*, int32_t factor) {
  // A factor below 1 becomes 1, so LogicalWidth and LogicalHeight never divide by zero.
  static_cast<WaylandOutput*>(data)->scale = std::max(1, factor);
}

void OutputName(void*, wl_output*, const char*) {}
void OutputDescription(void*, wl_output*, const char*) {}

const wl_output_listener kOutputListener = {OutputGeometry, OutputMode, OutputDone,
                                            OutputScale,    OutputName, OutputDescription};

void XdgOutputPosition(void*, zxdg_output_v1*, int32_t, int32_t) {}
// Left at 0 until xdg-output reports a size, and LogicalWidth and LogicalHeight fall back to the
// mode while it is 0.
void XdgOutputSize(void* data, zxdg_output_v1*, int32_t width, int32_t height) {
  auto* output = static_cast<WaylandOutput*>(data);
  output->xdgWidth = width;
  output->xdgHeight = height;
}
void XdgOutputDone(void*, zxdg_output_v1*) {}
void XdgOutputName(void*, zxdg_output_v1*, const char*) {}
void XdgOutputDescription(void*, zxdg_output_v1*, const char*) {}
const zxdg_output_v1_listener kXdgOutputListener = {XdgOutputPosition, XdgOutputSize, XdgOutputDone,
                                                    XdgOutputName, XdgOutputDescription};

// Asks for the output's logical size, once both it and the manager are bound
// (the registry may announce them in either order).
void WatchLogicalSize(WaylandConnection& c, WaylandOutput& output) {
  // Does nothing before the manager is bound, or for an output that already has its xdg_output, so
  // the calls from BindOutput and from the manager's arrival create at most one per output.
  if (c.xdgOutputs == nullptr || output.xdgOutput != nullptr) return;
  output.xdgOutput = zxdg_output_manager_v1_get_xdg_output(c.xdgOutputs, output.output);
  zxdg_output_v1_add_listener(output.xdgOutput, &kXdgOutputListener, &output);
}

void WmBasePing(void*, xdg_wm_base* base, uint32_t serial) {
  // Answered at once: it says nothing but that the client is alive.
  xdg_wm_base_pong(base, serial);
}
const xdg_wm_base_listener kWmBaseListener = {WmBasePing};

void SeatCapabilities(void* data, wl_seat*, uint32_t capabilities) {
  Of(data).seatCapabilities = capabilities;
}
void SeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener kSeatListener = {SeatCapabilities, SeatName};

// Appends in arrival order, with nothing merged or dropped; the host empties the vector.
void Record(void* data, WaylandInput event) { Of(data).input.push_back(event); }

void PointerEnter(void* data, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x,
                  wl_fixed_t y) {
  // Enter carries the surface, while motion records a null one, so the host keeps track of which
  // surface the pointer is over.
  Record(data, {WaylandInput::Kind::pointerEnter, surface, wl_fixed_to_double(x),
                wl_fixed_to_double(y), serial});
}
void PointerLeave(void* data, wl_pointer*, uint32_t serial, wl_surface* surface) {
  Record(data, {WaylandInput::Kind::pointerLeave, surface, 0, 0, serial});
}
void PointerMotion(void* data, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
  Record(data, {WaylandInput::Kind::pointerMotion, nullptr, wl_fixed_to_double(x),
                wl_fixed_to_double(y)});
}
void PointerButton(void* data, wl_pointer*, uint32_t serial, uint32_t, uint32_t button,
                   uint32_t state) {
  WaylandInput event{WaylandInput::Kind::button};
  event.serial = serial;
  event.code = button;
  // Any state but pressed, that is released, is recorded as pressed == false.
  event.pressed = state == WL_POINTER_BUTTON_STATE_PRESSED;
  Record(data, event);
}
void PointerAxis(void* data, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {
  // Scrolling is recorded with no axis or amount; only the fact that it happened reaches the host.
  Record(data, {WaylandInput::Kind::axis});
}
void PointerFrame(void*, wl_pointer*) {}
void PointerAxisSource(void*, wl_pointer*, uint32_t) {}
void PointerAxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void PointerAxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}
void PointerAxisValue120(void*, wl_pointer*, uint32_t, int32_t) {}
const wl_pointer_listener kPointerListener = {
    PointerEnter, PointerLeave,      PointerMotion,   PointerButton,       PointerAxis,
    PointerFrame, PointerAxisSource, PointerAxisStop, PointerAxisDiscrete, PointerAxisValue120};

void KeyboardKeymap(void* data, wl_keyboard*, uint32_t, int32_t fd, uint32_t size) {
  WaylandInput event{WaylandInput::Kind::keymap};
  // The descriptor goes to the host with the event, and whoever handles the keymap event must
  // close it.
  event.fd = fd;
  event.size = size;
  Record(data, event);
}
void KeyboardEnter(void* data, wl_keyboard*, uint32_t serial, wl_surface* surface, wl_array*) {
  Record(data, {WaylandInput::Kind::keyboardEnter, surface, 0, 0, serial});
}
void KeyboardLeave(void* data, wl_keyboard*, uint32_t serial, wl_surface* surface) {
  Record(data, {WaylandInput::Kind::keyboardLeave, surface, 0, 0, serial});
}
void KeyboardKey(void* data, wl_keyboard*, uint32_t serial, uint32_t, uint32_t key,
                 uint32_t state) {
  WaylandInput event{WaylandInput::Kind::key};
  event.serial = serial;
  event.code = key;
  event.pressed = state == WL_KEYBOARD_KEY_STATE_PRESSED;
  Record(data, event);
}
void KeyboardModifiers(void*, wl_keyboard*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}
void KeyboardRepeat(void*, wl_keyboard*, int32_t, int32_t) {}
const wl_keyboard_listener kKeyboardListener = {KeyboardKeymap, KeyboardEnter,     KeyboardLeave,
                                                KeyboardKey,    KeyboardModifiers, KeyboardRepeat};

template <typename T>
T* Bind(wl_registry* registry, uint32_t name, const wl_interface* interface, uint32_t offered,
        uint32_t wanted) {
  // Binds at the lower of the offered version and the version this code handles: a wl_seat offered
  // at 9 is bound at 5, one offered at 3 at 3. Minimum versions are checked by the callers.
  return static_cast<T*>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

void BindOutput(WaylandConnection& c, uint32_t name, uint32_t version) {
  auto output = std::make_unique<WaylandOutput>();
  output->name = name;
  output->output = Bind<wl_output>(c.registry, name, &wl_output_interface, version, 4);
  // The listener gets the heap object, whose address the unique_ptr keeps fixed when the vector
  // grows.
  wl_output_add_listener(output->output, &kOutputListener, output.get());
  WatchLogicalSize(c, *output);
  c.outputs.push_back(std::move(output));
}

void RegistryGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
                    uint32_t version) {
  WaylandConnection& c = Of(data);
  const std::string_view kind = interface;
  // A compositor global below version 4 is not bound, leaving compositor null for the hosts to
  // report.
  if (kind == wl_compositor_interface.name) {
    // Version 4 for damage in buffer pixels.
    if (version >= 4) {
      c.compositor = Bind<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
    }
  } else if (kind == wl_subcompositor_interface.name) {
    c.subcompositor =
        Bind<wl_subcompositor>(registry, name, &wl_subcompositor_interface, version, 1);
  } else if (kind == wl_shm_interface.name) {
    c.shm = Bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
  } else if (kind == wl_seat_interface.name && c.seat == nullptr) {
    c.seat = Bind<wl_seat>(registry, name, &wl_seat_interface, version, 5);
    wl_seat_add_listener(c.seat, &kSeatListener, &c);
  } else if (kind == wl_output_interface.name && version >= 2) {
    BindOutput(c, name, version);
  } else if (kind == xdg_wm_base_interface.name) {
    c.wmBase = Bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, 2);
    xdg_wm_base_add_listener(c.wmBase, &kWmBaseListener, &c);
  } else if (kind == zwlr_layer_shell_v1_interface.name) {
    c.layerShell =
        Bind<zwlr_layer_shell_v1>(registry, name, &zwlr_layer_shell_v1_interface, version, 4);
  } else if (kind == wp_viewporter_interface.name) {
    c.viewporter = Bind<wp_viewporter>(registry, name, &wp_viewporter_interface, version, 1);
  } else if (kind == zxdg_decoration_manager_v1_interface.name) {
    c.decorations = Bind<zxdg_decoration_manager_v1>(
        registry, name, &zxdg_decoration_manager_v1_interface, version, 1);
  } else if (kind == wp_fractional_scale_manager_v1_interface.name) {
    c.fractionalScale = Bind<wp_fractional_scale_manager_v1>(
        registry, name, &wp_fractional_scale_manager_v1_interface, version, 1);
  } else if (kind == zxdg_output_manager_v1_interface.name) {
    // Version 3: the logical size comes with wl_output's own done.
    c.xdgOutputs =
        Bind<zxdg_output_manager_v1>(registry, name, &zxdg_output_manager_v1_interface, version, 3);
    // The manager may arrive after some outputs; those get their xdg_output now.
    for (auto& output : c.outputs) WatchLogicalSize(c, *output);
  }
}

void RegistryGlobalRemove(void* data, wl_registry*, uint32_t name) {
  for (auto& output : Of(data).outputs) {
    // Only marked: the host may still have surfaces on the output, so DropRemovedOutputs frees it
    // later. A name that matches no output, such as a removed seat, changes nothing.
    if (output->name == name) output->removed = true;
  }
}

const wl_registry_listener kRegistryListener = {RegistryGlobal, RegistryGlobalRemove};

}  // namespace

int WaylandOutput::DeviceWidth() const {
  const bool turned = (transform & 1) != 0;  // 90 and 270 degrees, flipped or not
  // Example: a 1920x1080 mode under a 90-degree transform gives DeviceWidth 1080 and DeviceHeight
  // 1920.
  return turned ? modeHeight : modeWidth;
}

int WaylandOutput::DeviceHeight() const {
  const bool turned = (transform & 1) != 0;
  return turned ? modeWidth : modeHeight;
}

// Example: with no xdg size, a 3840x2160 mode at scale 2 gives 1920; with xdgWidth 2560 reported,
// 2560 is used. The division truncates.
int WaylandOutput::LogicalWidth() const { return xdgWidth > 0 ? xdgWidth : DeviceWidth() / scale; }

int WaylandOutput::LogicalHeight() const {
  return xdgHeight > 0 ? xdgHeight : DeviceHeight() / scale;
}

DeviceScale WaylandOutput::Scale() const {
  // Measured along the longer side, where the logical size's rounding weighs least.
  const bool wide = DeviceWidth() >= DeviceHeight();
  // Example: a 2880x1800 mode with a logical 1920x1200 compares 2880 with 1920, the wider side's
  // pair.
  const DeviceScale measured =
      wide ? ScaleFromSizes(DeviceWidth(), xdgWidth) : ScaleFromSizes(DeviceHeight(), xdgHeight);
  // The measured scale is used only when both logical sides are known and it is not whole; a whole
  // measure, such as 3840 against 1920, gives way to wl_output's integer scale.
  if (xdgWidth > 0 && xdgHeight > 0 && !measured.whole()) return measured;
  return {scale, 1};
}

bool WaylandNamed() {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  return name != nullptr && *name != '\0';
}

std::string ConnectWayland(WaylandConnection& c) {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  // Kept for messages, as the empty string when the variable is unset.
  c.name = name != nullptr ? name : "";
  // A null name has libwayland pick the socket from WAYLAND_DISPLAY itself.
  c.display = wl_display_connect(nullptr);
  // With errno 0, the message for ECONNREFUSED is returned, so a failure never gives the empty
  // string that means success.
  if (c.display == nullptr) return std::strerror(errno != 0 ? errno : ECONNREFUSED);
  c.registry = wl_display_get_registry(c.display);
  wl_registry_add_listener(c.registry, &kRegistryListener, &c);
  // The globals, then what the bound ones say about themselves (outputs, seat).
  if (wl_display_roundtrip(c.display) < 0 || wl_display_roundtrip(c.display) < 0) {
    return std::strerror(wl_display_get_error(c.display));
  }
  // The seat's capabilities came in the second roundtrip, so the pointer and keyboard can be bound
  // now.
  UpdateSeat(c);
  return {};
}

void UpdateSeat(WaylandConnection& c) {
  // The host calls this again after reads, because the seat can gain or lose a capability at any
  // time.
  const bool pointer = (c.seatCapabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  const bool keyboard = (c.seatCapabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  if (pointer && c.pointer == nullptr) {
    c.pointer = wl_seat_get_pointer(c.seat);
    wl_pointer_add_listener(c.pointer, &kPointerListener, &c);
  } else if (!pointer && c.pointer != nullptr) {
    wl_pointer_destroy(c.pointer);
    c.pointer = nullptr;
  }
  if (keyboard && c.keyboard == nullptr) {
    c.keyboard = wl_seat_get_keyboard(c.seat);
    wl_keyboard_add_listener(c.keyboard, &kKeyboardListener, &c);
  } else if (!keyboard && c.keyboard != nullptr) {
    wl_keyboard_destroy(c.keyboard);
    c.keyboard = nullptr;
  }
}

void DropRemovedOutputs(WaylandConnection& c) {
  // Outputs not marked stay, in their order.
  std::erase_if(c.outputs, [](const std::unique_ptr<WaylandOutput>& output) {
    if (!output->removed) return false;
    if (output->xdgOutput != nullptr) zxdg_output_v1_destroy(output->xdgOutput);
    // wl_output.release exists from version 3; a proxy bound at a lower version can only be
    // destroyed.
    if (wl_output_get_version(output->output) >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
      wl_output_release(output->output);
    } else {
      wl_output_destroy(output->output);
    }
    return true;
  });
}

void EndOnLostCompositor(WaylandConnection& c) {
  const int error = wl_display_get_error(c.display);
  std::fprintf(stderr, "noctiva2: lost the Wayland compositor %s: %s\n", c.name.c_str(),
               std::strerror(error != 0 ? error : EPIPE));
  std::fflush(nullptr);
  // _exit runs no static destructors or atexit handlers, which is why stderr is flushed just
  // before.
  _exit(1);
}

}  // namespace noctiva
