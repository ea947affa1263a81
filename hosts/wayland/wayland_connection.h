// The connection to a Wayland compositor and what it offers: the globals the
// host binds, every output with its size and scale, and the seat's input as a
// queue of events. Listeners only record what arrives; the host's loop acts on
// it between reads, one thing at a time.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fractional-scale-v1-client-protocol.h"
#include "hosts/wayland/device_scale.h"
#include "viewporter-client-protocol.h"
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#include "xdg-decoration-unstable-v1-client-protocol.h"
#include "xdg-output-unstable-v1-client-protocol.h"
#include "xdg-shell-client-protocol.h"

namespace noctiva {

struct WaylandOutput {
  std::uint32_t name = 0;  // the global's name in the registry
  wl_output* output = nullptr;
  int scale = 1;
  // The current mode, in device pixels, before the output's transform.
  int modeWidth = 0;
  int modeHeight = 0;
  int transform = WL_OUTPUT_TRANSFORM_NORMAL;
  // Its size in surface units as xdg-output tells it (0 until told), which
  // shows a fractional scale that wl_output rounds up to a whole one.
  zxdg_output_v1* xdgOutput = nullptr;
  int xdgWidth = 0;
  int xdgHeight = 0;
  bool described = false;  // its first description is complete
  bool removed = false;    // the compositor took it away

  // The current mode turned as the output shows it, in device pixels.
  int DeviceWidth() const;
  int DeviceHeight() const;
  // The output's size in surface units (as xdg-output tells it, or else the
  // mode, turned and divided by the scale).
  int LogicalWidth() const;
  int LogicalHeight() const;
  // Device pixels to surface units: the mode against the logical size where
  // that gives a fractional scale, else the whole scale wl_output announces.
  DeviceScale Scale() const;
};

struct WaylandInput {
  enum class Kind {
    pointerEnter,
    pointerLeave,
    pointerMotion,
    button,
    axis,
    key,
    keymap,
    keyboardEnter,
    keyboardLeave
  };
  Kind kind;
  wl_surface* surface = nullptr;  // where the pointer or the keyboard is
  double x = 0, y = 0;            // surface-local position
  std::uint32_t serial = 0;
  std::uint32_t code = 0;  // button or key code
  bool pressed = false;
  int fd = -1;  // the keymap's file, for the one who reads it
  std::uint32_t size = 0;
};

struct WaylandConnection {
  std::string name;  // WAYLAND_DISPLAY as given
  wl_display* display = nullptr;
  wl_registry* registry = nullptr;
  wl_compositor* compositor = nullptr;
  wl_subcompositor* subcompositor = nullptr;
  wl_shm* shm = nullptr;
  wl_seat* seat = nullptr;
  xdg_wm_base* wmBase = nullptr;
  zwlr_layer_shell_v1* layerShell = nullptr;
  wp_viewporter* viewporter = nullptr;
  zxdg_decoration_manager_v1* decorations = nullptr;
  wp_fractional_scale_manager_v1* fractionalScale = nullptr;
  zxdg_output_manager_v1* xdgOutputs = nullptr;
  wl_pointer* pointer = nullptr;
  wl_keyboard* keyboard = nullptr;
  std::uint32_t seatCapabilities = 0;

  // In the order the compositor announced them; removed ones stay, marked,
  // until the host has let go of them.
  std::vector<std::unique_ptr<WaylandOutput>> outputs;
  std::vector<WaylandInput> input;
};

// Connects to the compositor WAYLAND_DISPLAY names, binds its globals and
// waits for the outputs' descriptions. Returns an empty string, or why no
// compositor answers there.
std::string ConnectWayland(WaylandConnection& connection);

// True when WAYLAND_DISPLAY names a compositor (the variable is set and not empty).
bool WaylandNamed();

// Binds the pointer and keyboard the seat offers now, and lets go of those it
// no longer offers.
void UpdateSeat(WaylandConnection& connection);

// Lets go of the outputs marked removed, once the host has dropped what it
// made on them.
void DropRemovedOutputs(WaylandConnection& connection);

// Ends the program with one line on stderr: the compositor went away.
[[noreturn]] void EndOnLostCompositor(WaylandConnection& connection);

}  // namespace noctiva
