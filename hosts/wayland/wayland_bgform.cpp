#include "hosts/wayland/wayland_bgform.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "display/bgform.h"
#include "hosts/wayland/black_tile.h"
#include "hosts/wayland/shm_buffer.h"
#include "hosts/wayland/wayland_stage.h"

namespace noctiva {
namespace {

// One output's black surface.
struct Cover {
  WaylandOutput* output = nullptr;
  wl_surface* surface = nullptr;
  wp_viewport* viewport = nullptr;
  wp_fractional_scale_v1* fractional = nullptr;
  zwlr_layer_surface_v1* layer = nullptr;
  xdg_surface* xdgSurface = nullptr;
  xdg_toplevel* toplevel = nullptr;
  std::unique_ptr<ShmBuffer> fullBlack;  // without a viewporter: black at full size
  // What the compositor asked for last, in surface units.
  std::uint32_t serial = 0;
  int width = 0;
  int height = 0;
  int preferred120 = 0;  // the scale the compositor prefers, in 120ths (0: none said)
  bool configurePending = false;
  bool configured = false;
  bool closed = false;          // the compositor took it away
  bool closeRequested = false;  // the toplevel was asked to close
};

void LayerConfigure(void* data, zwlr_layer_surface_v1*, uint32_t serial, uint32_t width,
                    uint32_t height) {
  auto* cover = static_cast<Cover*>(data);
  cover->serial = serial;
  cover->width = static_cast<int>(width);
  cover->height = static_cast<int>(height);
  cover->configurePending = true;
}
void LayerClosed(void* data, zwlr_layer_surface_v1*) { static_cast<Cover*>(data)->closed = true; }
const zwlr_layer_surface_v1_listener kLayerListener = {LayerConfigure, LayerClosed};

void PreferredScale(void* data, wp_fractional_scale_v1*, uint32_t scale) {
  // Before the surface is shown it is on no output, and what the compositor
  // prefers then is a guess (KWin says 1); the output's own scale holds
  // until the compositor says again.
  auto* cover = static_cast<Cover*>(data);
  if (cover->configured) cover->preferred120 = static_cast<int>(scale);
}
const wp_fractional_scale_v1_listener kFractionalListener = {PreferredScale};

void XdgSurfaceConfigure(void* data, xdg_surface*, uint32_t serial) {
  auto* cover = static_cast<Cover*>(data);
  cover->serial = serial;
  cover->configurePending = true;
}
const xdg_surface_listener kXdgSurfaceListener = {XdgSurfaceConfigure};

void ToplevelConfigure(void* data, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
  auto* cover = static_cast<Cover*>(data);
  cover->width = width;
  cover->height = height;
}
void ToplevelClose(void* data, xdg_toplevel*) { static_cast<Cover*>(data)->closeRequested = true; }
void ToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void ToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}
const xdg_toplevel_listener kToplevelListener = {ToplevelConfigure, ToplevelClose, ToplevelBounds,
                                                 ToplevelCapabilities};

[[noreturn]] void Refuse(const char* what) {
  std::fprintf(stderr, "noctiva2: the Wayland compositor offers no %s\n", what);
  std::fflush(nullptr);
  _exit(1);
}

class WaylandShow {
 public:
  explicit WaylandShow(WaylandPlatform& platform)
      : platform_(platform), c_(platform.connection()), stage_(c_), form_(platform) {
    if (c_.compositor == nullptr) Refuse("wl_compositor (version 4)");
    if (c_.subcompositor == nullptr) Refuse("wl_subcompositor");
    if (c_.shm == nullptr) Refuse("wl_shm");
    if (c_.layerShell == nullptr && c_.wmBase == nullptr)
      Refuse("zwlr_layer_shell_v1 or xdg_wm_base");
  }

  [[noreturn]] void Run() {
    // Black on every output at once, while the pictures load; the stage's
    // output decides the screen the show measures.
    CoverOutputs();
    while (StageCover() == nullptr) {
      if (c_.outputs.empty()) {
        std::fprintf(stderr, "noctiva2: the Wayland compositor %s has no output\n",
                     c_.name.c_str());
        std::fflush(nullptr);
        _exit(1);
      }
      if (wl_display_dispatch(c_.display) < 0) EndOnLostCompositor(c_);
      HandleEvents();
    }
    wl_display_flush(c_.display);
    platform_.Log("black");
    form_.Load();
    // Input the compositor sent while the pictures loaded (the keyboard's
    // and the pointer's entry) is read before the first tick judges it.
    if (wl_display_roundtrip(c_.display) < 0) EndOnLostCompositor(c_);
    loaded_ = true;
    // Held for the launcher's lock: the stage gone, black on every output.
    platform_.returnReport = ReturnReport::FromEnvironment();
    platform_.onHold = [this] {
      if (Cover* cover = StageCover(); cover != nullptr) {
        stage_.Detach();
        wl_surface_commit(cover->surface);
      }
    };
    platform_.inputTaken = [this] { return InputTaken(); };
    platform_.Run([this] { HandleEvents(); }, [this] { Tick(); },
                  [this](int) { form_.Teardown(); });
  }

 private:
  // The first output announced of those still there, once it is black.
  Cover* StageCover() {
    if (covers_.empty() || !covers_.front()->configured) return nullptr;
    return covers_.front().get();
  }

  void CoverOutputs() {
    for (auto& output : c_.outputs) {
      if (!output->described || output->removed) continue;
      bool covered = false;
      for (auto& cover : covers_) covered = covered || cover->output == output.get();
      if (!covered) covers_.push_back(MakeCover(*output));
    }
  }

  std::unique_ptr<Cover> MakeCover(WaylandOutput& output) {
    auto cover = std::make_unique<Cover>();
    cover->output = &output;
    cover->surface = wl_compositor_create_surface(c_.compositor);
    if (c_.viewporter != nullptr) {
      cover->viewport = wp_viewporter_get_viewport(c_.viewporter, cover->surface);
      if (c_.fractionalScale != nullptr) {
        cover->fractional =
            wp_fractional_scale_manager_v1_get_fractional_scale(c_.fractionalScale, cover->surface);
        wp_fractional_scale_v1_add_listener(cover->fractional, &kFractionalListener, cover.get());
      }
    }
    if (c_.layerShell != nullptr) {
      cover->layer =
          zwlr_layer_shell_v1_get_layer_surface(c_.layerShell, cover->surface, output.output,
                                                ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "noctiva2");
      zwlr_layer_surface_v1_add_listener(cover->layer, &kLayerListener, cover.get());
      zwlr_layer_surface_v1_set_anchor(
          cover->layer, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                            ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
      // Over every panel, whatever room other surfaces keep for themselves.
      zwlr_layer_surface_v1_set_exclusive_zone(cover->layer, -1);
      zwlr_layer_surface_v1_set_keyboard_interactivity(
          cover->layer, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
    } else {
      cover->xdgSurface = xdg_wm_base_get_xdg_surface(c_.wmBase, cover->surface);
      xdg_surface_add_listener(cover->xdgSurface, &kXdgSurfaceListener, cover.get());
      cover->toplevel = xdg_surface_get_toplevel(cover->xdgSurface);
      xdg_toplevel_add_listener(cover->toplevel, &kToplevelListener, cover.get());
      xdg_toplevel_set_title(cover->toplevel, "BackGround");
      xdg_toplevel_set_app_id(cover->toplevel, "noctiva2");
      xdg_toplevel_set_fullscreen(cover->toplevel, output.output);
    }
    wl_surface_commit(cover->surface);
    return cover;
  }

  void DropCover(Cover& cover) {
    if (stage_.parent() == cover.surface) stage_.Detach();
    if (cover.layer != nullptr) zwlr_layer_surface_v1_destroy(cover.layer);
    if (cover.toplevel != nullptr) xdg_toplevel_destroy(cover.toplevel);
    if (cover.xdgSurface != nullptr) xdg_surface_destroy(cover.xdgSurface);
    if (cover.fractional != nullptr) wp_fractional_scale_v1_destroy(cover.fractional);
    if (cover.viewport != nullptr) wp_viewport_destroy(cover.viewport);
    cover.fullBlack.reset();
    wl_surface_destroy(cover.surface);
  }

  // Acknowledges the size asked for and fills it with black.
  void Configure(Cover& cover) {
    cover.configurePending = false;
    if (cover.layer != nullptr) {
      zwlr_layer_surface_v1_ack_configure(cover.layer, cover.serial);
    } else {
      xdg_surface_ack_configure(cover.xdgSurface, cover.serial);
    }
    const WaylandOutput& output = *cover.output;
    if (cover.width <= 0 || cover.height <= 0) {
      cover.width = output.LogicalWidth();
      cover.height = output.LogicalHeight();
    }
    if (cover.width <= 0 || cover.height <= 0) return;
    // Black mirrored is black. Said so, the surface cannot be shown by putting
    // its buffer straight on the output, which some compositors (cage) do
    // while leaving out its subsurfaces, the stage among them.
    wl_surface_set_buffer_transform(cover.surface, WL_OUTPUT_TRANSFORM_FLIPPED);
    if (cover.viewport != nullptr) {
      if (blackTile_.buffer() == nullptr &&
          !blackTile_.Create(c_.shm, kBlackTileSide, kBlackTileSide, false)) {
        return;
      }
      wl_surface_attach(cover.surface, blackTile_.buffer(), 0, 0);
      // At a fractional scale the size asked for may fall short of the
      // output by a pixel (2560 pixels at 150 % are 1706.67 units, asked as
      // 1706): the black then reaches a unit further, past the output's edge,
      // where the compositor clips it.
      const DeviceScale scale = ScaleOf(cover);
      const auto units = [&scale](int asked, int devicePx) {
        if (scale.whole() || devicePx <= 0) return asked;
        return std::max(asked, (devicePx * scale.logical + scale.device - 1) / scale.device);
      };
      const int width = units(cover.width, output.DeviceWidth());
      const int height = units(cover.height, output.DeviceHeight());
      // Stretched by a power of two to the device pixels the compositor draws.
      const auto device = [&scale](int length) {
        return static_cast<int>(scale.ToDevice(length) + 0.5);
      };
      wp_viewport_set_source(cover.viewport, kBlackTileInset256, kBlackTileInset256,
                             BlackTileSource256(device(width)), BlackTileSource256(device(height)));
      wp_viewport_set_destination(cover.viewport, width, height);
      wl_surface_damage_buffer(cover.surface, 0, 0, kBlackTileSide, kBlackTileSide);
    } else {
      const int scale = output.scale;
      if (cover.fullBlack == nullptr || cover.fullBlack->width() != cover.width * scale ||
          cover.fullBlack->height() != cover.height * scale) {
        cover.fullBlack = std::make_unique<ShmBuffer>();
        if (!cover.fullBlack->Create(c_.shm, cover.width * scale, cover.height * scale)) {
          std::fprintf(stderr, "noctiva2: cannot make a black buffer of %dx%d\n",
                       cover.width * scale, cover.height * scale);
          return;
        }
      }
      wl_surface_set_buffer_scale(cover.surface, scale);
      wl_surface_attach(cover.surface, cover.fullBlack->buffer(), 0, 0);
      wl_surface_damage_buffer(cover.surface, 0, 0, cover.width * scale, cover.height * scale);
    }
    wl_surface_commit(cover.surface);
    cover.configured = true;
    if (!mappedAt_) mappedAt_ = Clock::now();
  }

  // Device pixels to surface units on the cover: the scale the compositor
  // prefers for it, or else the output's own. A fractional scale needs a
  // viewport for the stage; without a viewporter the whole scale wl_output
  // announces is used, and the compositor resamples.
  DeviceScale ScaleOf(const Cover& cover) const {
    if (c_.viewporter == nullptr) return {cover.output->scale, 1};
    if (cover.preferred120 > 0) return ScaleFrom120ths(cover.preferred120);
    return cover.output->Scale();
  }

  // Puts the stage on the first output still covered, sized as that output in
  // device pixels, which is the screen the show measures.
  void PlaceStage() {
    Cover* cover = StageCover();
    // A new scale for the stage's output (a fractional scale told after the
    // first configure, or changed): the stage is placed anew.
    if (stage_.parent() != nullptr && cover != nullptr && stage_.parent() == cover->surface &&
        !(ScaleOf(*cover) == stage_.scale())) {
      stage_.Detach();
    }
    if (stage_.parent() != nullptr) return;
    if (cover == nullptr) return;
    const DeviceScale scale = ScaleOf(*cover);
    int width = cover->width * scale.device, height = cover->height * scale.device;
    if (!scale.whole()) {
      // The output's mode is its size in device pixels; the surface's size
      // times a fractional scale may be off by the logical size's rounding.
      const WaylandOutput& output = *cover->output;
      const bool mode = output.DeviceWidth() > 0 && output.DeviceHeight() > 0;
      width = mode ? output.DeviceWidth() : static_cast<int>(scale.ToDevice(cover->width) + 0.5);
      height = mode ? output.DeviceHeight() : static_cast<int>(scale.ToDevice(cover->height) + 0.5);
    }
    stage_.Attach(cover->surface, scale);
    platform_.SetScreenSize(width, height);
    if (loaded_) {
      // Placed again by the show's rule on the new output from the next tick on.
      form_.screenWidthPx = width;
      form_.screenHeightPx = height;
    }
    DisplaySink sink;
    sink.width = width;
    sink.height = height;
    sink.fill = [this](int x, int y, int w, int h, std::uint32_t) { stage_.Fill(x, y, w, h); };
    sink.put = [this](int x, int y, const PixelView& block) { stage_.Put(x, y, block); };
    BindDisplaySink(std::move(sink));
    stage_.Commit();
  }

  Cover* CoverOf(wl_surface* surface) {
    for (auto& cover : covers_) {
      if (cover->surface == surface) return cover.get();
    }
    return nullptr;
  }

  void HandleEvents() {
    const bool hadKeyboard = c_.keyboard != nullptr;
    UpdateSeat(c_);
    // A keyboard plugged in or made while the show plays: sway announces it
    // only as it takes its keymap, and a key pressed at once goes out before
    // the show can ask for the keyboard. Its coming is that key.
    if (loaded_ && !hadKeyboard && c_.keyboard != nullptr) form_.KeyDown();
    // Outputs gone: their surfaces first, then the outputs themselves.
    std::erase_if(covers_, [this](const std::unique_ptr<Cover>& cover) {
      if (!cover->output->removed && !cover->closed) return false;
      if (pointerCover_ == cover.get()) pointerCover_ = nullptr;
      DropCover(*cover);
      return true;
    });
    DropRemovedOutputs(c_);
    CoverOutputs();
    bool configured = false;
    for (auto& cover : covers_) {
      if (cover->configurePending) {
        Configure(*cover);
        configured = true;
      }
    }
    // A compositor may show its own pointer again when the outputs change
    // (sway does, for every output it adds): hidden again, by the same enter.
    if (configured && enterSerial_ != 0 && c_.pointer != nullptr) {
      wl_pointer_set_cursor(c_.pointer, enterSerial_, nullptr, 0, 0);
    }
    PlaceStage();
    // The compositor drew the last frame: the newest one goes out now.
    stage_.Commit();
    // Input that comes while the pictures load waits for the handlers.
    std::vector<WaylandInput> input;
    input.swap(c_.input);
    for (const WaylandInput& event : input) {
      if (loaded_ || event.kind == WaylandInput::Kind::keymap ||
          event.kind == WaylandInput::Kind::pointerEnter ||
          event.kind == WaylandInput::Kind::pointerLeave ||
          event.kind == WaylandInput::Kind::keyboardEnter ||
          event.kind == WaylandInput::Kind::keyboardLeave) {
        Handle(event);
      } else {
        c_.input.push_back(event);
      }
    }
    for (auto& cover : covers_) {
      // Asked to close: the same end as on user input.
      if (cover->closeRequested && loaded_) form_.Teardown();
    }
  }

  void Handle(const WaylandInput& event) {
    using Kind = WaylandInput::Kind;
    switch (event.kind) {
      case Kind::keymap:
        close(event.fd);  // any key ends the show, whatever it means
        // Once the show plays, a keymap comes only as another keyboard is
        // used (sway sends the new keyboard's keymap before its first key,
        // which can be lost while the show takes it): that is the user.
        if (loaded_) form_.KeyDown();
        break;
      case Kind::pointerEnter:
        // No pointer over the show's surfaces.
        if (c_.pointer != nullptr) wl_pointer_set_cursor(c_.pointer, event.serial, nullptr, 0, 0);
        enterSerial_ = event.serial;
        pointerCover_ = CoverOf(event.surface);
        if (pointerCover_ != nullptr) {
          pointerCame_ = true;
          pointerLostAt_.reset();
        }
        break;
      case Kind::pointerLeave:
        if (CoverOf(event.surface) != nullptr) pointerLostAt_ = Clock::now();
        pointerCover_ = nullptr;
        break;
      case Kind::pointerMotion:
        if (pointerCover_ != nullptr) {
          // In the output's pixels, as the screen the show measures.
          const DeviceScale scale = ScaleOf(*pointerCover_);
          form_.MouseMove(scale.ToDevice(event.x), scale.ToDevice(event.y));
        }
        break;
      case Kind::button:
      case Kind::axis:
        // A click begins with a button going down; the wheel is a button too.
        if (event.pressed || event.kind == Kind::axis) form_.MouseDown();
        break;
      case Kind::key:
        if (event.pressed) form_.KeyDown();
        break;
      case Kind::keyboardEnter:
        if (CoverOf(event.surface) != nullptr) {
          keyboardCame_ = true;
          keyboardLostAt_.reset();
        }
        break;
      case Kind::keyboardLeave:
        // Leaving a cover the show has dropped itself is no loss.
        if (CoverOf(event.surface) != nullptr) keyboardLostAt_ = Clock::now();
        break;
    }
  }

  void Tick() {
    if (GivenWay()) {
      platform_.exitStatus = kShowGaveWay;
      form_.Teardown();
    }
    form_.Timer1Timer();
    stage_.Commit();
  }

  // While held for the lock: true once the keyboard or the pointer has left
  // the show's covers, taken by the lock screen. Every other event is dropped.
  bool InputTaken() {
    UpdateSeat(c_);
    std::vector<WaylandInput> input;
    input.swap(c_.input);
    for (const WaylandInput& event : input) {
      if ((event.kind == WaylandInput::Kind::keyboardLeave ||
           event.kind == WaylandInput::Kind::pointerLeave) &&
          CoverOf(event.surface) != nullptr) {
        return true;
      }
    }
    return false;
  }

  // True when the show's input has gone to another program, which then is
  // over the show: a lock screen, or another window given the keyboard.
  bool GivenWay() {
    // The keyboard or the pointer taken away and not given back: keys or
    // moves go elsewhere. A device unplugged leaves too, and is no sign.
    if (c_.keyboard == nullptr) keyboardLostAt_.reset();
    if (c_.pointer == nullptr) pointerLostAt_.reset();
    const Clock::time_point now = Clock::now();
    if (keyboardLostAt_ && now - *keyboardLostAt_ >= kInputGrace) return true;
    // sway 1.7 takes the pointer from the show for a locker holding input
    // (zwlr_input_inhibitor_v1) but gives the keyboard back to the oldest
    // overlay surface, the show's, while drawing the locker's under it.
    if (pointerLostAt_ && now - *pointerLostAt_ >= kInputGrace) return true;
    // An overlay layer surface asking for the keyboard gets it (and the
    // pointer under it) unless something above it holds them: a lock screen
    // up before the show started.
    if (c_.layerShell == nullptr || !mappedAt_ || now - *mappedAt_ < kFirstInputWait) return false;
    return (c_.keyboard != nullptr && !keyboardCame_) || (c_.pointer != nullptr && !pointerCame_);
  }

  using Clock = std::chrono::steady_clock;
  static constexpr auto kInputGrace = std::chrono::seconds(1);
  static constexpr auto kFirstInputWait = std::chrono::seconds(2);

  WaylandPlatform& platform_;
  WaylandConnection& c_;
  std::vector<std::unique_ptr<Cover>> covers_;
  WaylandStage stage_;
  Bgform form_;
  ShmBuffer blackTile_;  // shared by every cover with a viewport
  Cover* pointerCover_ = nullptr;
  std::uint32_t enterSerial_ = 0;  // the pointer's last entry onto a surface of the show
  std::optional<Clock::time_point> keyboardLostAt_;  // the keyboard left the show's surfaces
  std::optional<Clock::time_point> pointerLostAt_;   // the pointer left them
  std::optional<Clock::time_point> mappedAt_;        // the first cover was shown
  bool keyboardCame_ = false;                        // the keyboard has entered a cover
  bool pointerCame_ = false;                         // the pointer has entered a cover
  bool loaded_ = false;
};

}  // namespace

void RunWaylandBackgroundWindow(WaylandPlatform& platform) {
  static WaylandShow show(platform);
  show.Run();
}

}  // namespace noctiva
