/*
 * Shows the about dialog as an xdg toplevel of one fixed size, painted into one of two
 * shared-memory buffers, with its own title strip unless the compositor agrees to draw the frame.
 * Listeners only set flags in DialogState. HandleEvents, which the platform loop runs after each
 * read, acknowledges a configure, fixes the size and paints, then empties the connection's input
 * queue. Pointer and key events reach Command1 through Click and Key, and every way of closing the
 * dialog goes through EndProgram, which never returns to the loop.
 */
#include "hosts/wayland/wayland_setform.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "dialog/setform_layout.h"
#include "hosts/linux/dialog_painter.h"
#include "hosts/wayland/shm_buffer.h"
#include "startup/cursor.h"

namespace noctiva {
namespace {

// The dialog's own title strip, where the compositor draws no frame: the
// caption on the classic dark blue, and a close box at the right.
constexpr int kStripHeight = 20;
constexpr int kCloseSize = 16;

// Written by the listeners, read and cleared by HandleEvents; serial is the latest configure's,
// and only that one is acknowledged.
struct DialogState {
  std::uint32_t serial = 0;
  bool configurePending = false;
  bool closeRequested = false;
  bool serverSide = false;  // the compositor frames the window
};

void XdgSurfaceConfigure(void* data, xdg_surface*, uint32_t serial) {
  auto* state = static_cast<DialogState*>(data);
  state->serial = serial;
  state->configurePending = true;
}
const xdg_surface_listener kXdgSurfaceListener = {XdgSurfaceConfigure};

void ToplevelConfigure(void*, xdg_toplevel*, int32_t, int32_t, wl_array*) {}
void ToplevelClose(void* data, xdg_toplevel*) {
  static_cast<DialogState*>(data)->closeRequested = true;
}
void ToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void ToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}
const xdg_toplevel_listener kToplevelListener = {ToplevelConfigure, ToplevelClose, ToplevelBounds,
                                                 ToplevelCapabilities};

void DecorationConfigure(void* data, zxdg_toplevel_decoration_v1*, uint32_t mode) {
  // False until the compositor answers, so the strip is drawn meanwhile, and with no decoration
  // manager it is always drawn.
  static_cast<DialogState*>(data)->serverSide =
      mode == ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE;
}
const zxdg_toplevel_decoration_v1_listener kDecorationListener = {DecorationConfigure};

class WaylandSetform {
 public:
  explicit WaylandSetform(WaylandPlatform& platform)
      : platform_(platform), c_(platform.connection()) {
    // Any of the three missing ends the program; the compositor and shm share one message because
    // a compositor below version 4 is never bound.
    if (c_.compositor == nullptr || c_.shm == nullptr || c_.wmBase == nullptr) {
      std::fprintf(stderr, "noctiva2: the Wayland compositor %s offers no %s\n", c_.name.c_str(),
                   c_.wmBase == nullptr ? "xdg_wm_base" : "wl_compositor (version 4) or wl_shm");
      std::fflush(nullptr);
      _exit(1);
    }
    // The largest integer scale among the outputs, 1 when there are none; Paint multiplies the
    // dialog's size by it and sets it as the buffer scale.
    for (auto& output : c_.outputs) scale_ = std::max(scale_, output->scale);
  }

  [[noreturn]] void Run() {
    surface_ = wl_compositor_create_surface(c_.compositor);
    xdgSurface_ = xdg_wm_base_get_xdg_surface(c_.wmBase, surface_);
    xdg_surface_add_listener(xdgSurface_, &kXdgSurfaceListener, &state_);
    toplevel_ = xdg_surface_get_toplevel(xdgSurface_);
    xdg_toplevel_add_listener(toplevel_, &kToplevelListener, &state_);
    xdg_toplevel_set_title(toplevel_, kSetformCaption);
    xdg_toplevel_set_app_id(toplevel_, "noctiva2");
    if (c_.decorations != nullptr) {
      decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(c_.decorations, toplevel_);
      zxdg_toplevel_decoration_v1_add_listener(decoration_, &kDecorationListener, &state_);
      zxdg_toplevel_decoration_v1_set_mode(decoration_,
                                           ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
    }
    // This first commit has no buffer; it asks for the configure that HandleEvents must
    // acknowledge before the first Paint may attach one.
    wl_surface_commit(surface_);
    // The load handling: the pointer is visible while the dialog is open.
    ShowMouse(platform_);
    // No tick handler, as the dialog starts no timer; an ending signal closes it at once.
    platform_.Run([this] { HandleEvents(); }, nullptr, [this](int) { platform_.EndProgram(); });
  }

 private:
  // With a server-side frame there is no strip, so client coordinates start at the surface's top.
  int Strip() const { return state_.serverSide ? 0 : kStripHeight; }
  int Width() const { return ToPixels(kSetformClient).w; }
  int Height() const { return ToPixels(kSetformClient).h + Strip(); }

  void HandleEvents() {
    UpdateSeat(c_);
    // EndProgram does not return, so nothing below runs after a close request.
    if (state_.closeRequested) platform_.EndProgram();
    if (state_.configurePending) {
      state_.configurePending = false;
      // Acknowledged before the resize and paint, so that the buffer attached belongs to this
      // configure.
      xdg_surface_ack_configure(xdgSurface_, state_.serial);
      // One fixed size, the dialog's, with or without its own title strip.
      xdg_toplevel_set_min_size(toplevel_, Width(), Height());
      xdg_toplevel_set_max_size(toplevel_, Width(), Height());
      Paint();
    }
    std::vector<WaylandInput> input;
    // Takes the whole queue and leaves the connection's empty for the next read.
    input.swap(c_.input);
    for (const WaylandInput& event : input) Handle(event);
  }

  void Handle(const WaylandInput& event) {
    using Kind = WaylandInput::Kind;
    switch (event.kind) {
      case Kind::keymap:
        ReadKeymap(event.fd, event.size);
        break;
      case Kind::pointerEnter:
      case Kind::pointerMotion:
        pointerX_ = event.x;
        // Made relative to the client area, so y is negative over the strip: y 12 with the
        // 20-pixel strip gives -8.
        pointerY_ = event.y - Strip();
        // While the left button is held, leaving Command1 raises it and coming back pushes it
        // again.
        if (mouseHeld_) SetPushed(DialogPainter::OverCommand1(pointerX_, pointerY_));
        break;
      case Kind::button:
        if (event.code == BTN_LEFT) Click(event.pressed, event.serial);
        break;
      case Kind::axis:
      // Leaving keeps the last position and the pushed state as they were.
      case Kind::pointerLeave:
      case Kind::keyboardEnter:
      case Kind::keyboardLeave:
        break;
      case Kind::key:
        Key(event.code, event.pressed);
        break;
    }
  }

  void Click(bool pressed, std::uint32_t serial) {
    // Only a press in the strip; a release there falls to the branch below.
    if (pressed && pointerY_ < 0) {
      // The title strip: the close box ends the dialog, the rest moves it.
      if (pointerX_ >= Width() - kCloseSize - 2) platform_.EndProgram();
      // The press's serial lets the compositor begin an interactive move.
      if (c_.seat != nullptr) xdg_toplevel_move(toplevel_, c_.seat, serial);
      return;
    }
    if (pressed && DialogPainter::OverCommand1(pointerX_, pointerY_)) {
      mouseHeld_ = true;
      SetPushed(true);
    } else if (!pressed && mouseHeld_) {
      // A click is a press and a release both over the button.
      if (DialogPainter::OverCommand1(pointerX_, pointerY_)) platform_.EndProgram();
      mouseHeld_ = false;
      // Stays pushed while Space is still down.
      SetPushed(spaceDown_);
    }
  }

  void Key(std::uint32_t code, bool pressed) {
    // Keys that arrive before a keymap has been read are ignored.
    if (keyState_ == nullptr) return;
    // Command1 has the focus: Enter presses it at once, Space pushes it down
    // until the key comes up. Esc and every other key do nothing.
    const xkb_keysym_t key = xkb_state_key_get_one_sym(keyState_, code + 8);
    if (pressed && (key == XKB_KEY_Return || key == XKB_KEY_KP_Enter)) platform_.EndProgram();
    if (key == XKB_KEY_space) {
      if (pressed && !spaceDown_) {
        spaceDown_ = true;
        SetPushed(true);
      } else if (!pressed && spaceDown_) {
        // A Space release ends the dialog only after its press was seen here.
        platform_.EndProgram();
      }
    }
  }

  void ReadKeymap(int fd, std::uint32_t size) {
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    // Closing the descriptor leaves the mapping valid, and the descriptor is closed even when
    // mapping fails.
    close(fd);
    if (text == MAP_FAILED) return;
    if (context_ == nullptr) context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    xkb_keymap* keymap =
        context_ == nullptr
            ? nullptr
            : xkb_keymap_new_from_buffer(context_, static_cast<const char*>(text),
                                         strnlen(static_cast<const char*>(text), size),
                                         XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    munmap(text, size);
    if (keymap == nullptr) return;
    if (keyState_ != nullptr) xkb_state_unref(keyState_);
    keyState_ = xkb_state_new(keymap);
    // The state holds its own reference to the keymap, so this one can be dropped.
    xkb_keymap_unref(keymap);
  }

  void SetPushed(bool pushed) {
    // Repaints only when the pushed state changes.
    if (pushed == pushed_) return;
    pushed_ = pushed;
    Paint();
  }

  void Paint() {
    // In buffer pixels: a 300x200 dialog at scale 2 gives 600x400.
    const int width = Width() * scale_, height = Height() * scale_;
    ShmBuffer* target = nullptr;
    for (ShmBuffer& buffer : buffers_) {
      if (!buffer.busy()) {
        target = &buffer;
        break;
      }
    }
    // Both still read by the compositor: drawn at the next change instead.
    if (target == nullptr) return;
    if (target->width() != width || target->height() != height) {
      // A failed Create skips this paint, and the next change tries again.
      if (!target->Create(c_.shm, width, height)) return;
    }
    // Four bytes per pixel, so each row is width * 4 bytes.
    const NoctivaDialogImage image{target->pixels(), width, height, width * 4, scale_};
    if (Strip() > 0) painter_.PaintStripOnImage(image, kStripHeight, kCloseSize, kSetformCaption);
    painter_.PaintOnImage(image, Strip(), pushed_);
    wl_surface_set_buffer_scale(surface_, scale_);
    wl_surface_attach(surface_, target->buffer(), 0, 0);
    // Damage in buffer pixels, which needs the version 4 compositor that binding requires.
    wl_surface_damage_buffer(surface_, 0, 0, width, height);
    wl_surface_commit(surface_);
    // Marked once committed; busy() above is how Paint skips buffers the compositor still reads.
    target->MarkAttached();
  }

  WaylandPlatform& platform_;
  WaylandConnection& c_;
  DialogState state_;
  DialogPainter painter_;
  int scale_ = 1;
  wl_surface* surface_ = nullptr;
  xdg_surface* xdgSurface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  zxdg_toplevel_decoration_v1* decoration_ = nullptr;
  std::array<ShmBuffer, 2> buffers_;
  xkb_context* context_ = nullptr;
  xkb_state* keyState_ = nullptr;
  // -1 until the pointer first enters the surface.
  double pointerX_ = -1, pointerY_ = -1;  // in the client area
  bool pushed_ = false;
  bool spaceDown_ = false;
  bool mouseHeld_ = false;
};

}  // namespace

void RunWaylandSetform(WaylandPlatform& platform) {
  // One dialog per process, built on the first call.
  static WaylandSetform setform(platform);
  setform.Run();
}

}  // namespace noctiva
