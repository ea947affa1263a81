#include "platform/sdl_bgform.h"

#include <SDL2/SDL_syswm.h>

#include <cstdint>

#include "display/bgform.h"
#include "platform/raster.h"
#include "platform/sdl_icons.h"

namespace noctiva {
namespace {

bool IsDisplayFormat(const SDL_Surface* surface) {
  const SDL_PixelFormat* format = surface->format;
  return format->BytesPerPixel == 4 && format->Rmask == 0xFF0000 && format->Gmask == 0xFF00 &&
         format->Bmask == 0xFF;
}

// The window's surface as the raster layer's display. Drawing lands in the
// window's own pixels (or, when the window's format is not 0x00RRGGBB, in a
// shadow surface converted on the way out), and every changed rectangle is sent
// to the screen at once.
class WindowSurface {
 public:
  explicit WindowSurface(SDL_Window* window) : window_(window) { Bind(); }
  ~WindowSurface() {
    BindDisplay({});
    SDL_FreeSurface(shadow_);
  }

  // Takes the window's current surface; needed again after the window's size changed.
  void Bind() {
    SDL_FreeSurface(shadow_);
    shadow_ = nullptr;
    target_ = nullptr;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
      BindDisplay({});
      return;
    }
    SDL_Surface* target = surface;
    if (!IsDisplayFormat(surface)) {
      shadow_ =
          SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32, SDL_PIXELFORMAT_RGB888);
      if (shadow_ == nullptr) {
        BindDisplay({});
        return;
      }
      target = shadow_;
    }
    target_ = target;
    width_ = target->w;
    height_ = target->h;
    BindDisplay({PixelView{static_cast<std::uint32_t*>(target->pixels), target->w, target->h,
                           target->pitch / 4},
                 [this](int x, int y, int w, int h) {
                   Show({x, y, w, h});
                 }});
  }

  // What the window shows in `area` is gone: it becomes black until the next present.
  void Erase(SDL_Rect area) {
    if (target_ == nullptr) return;
    SDL_FillRect(target_, &area, 0);
    const SDL_Rect all{0, 0, width_, height_};
    if (SDL_IntersectRect(&area, &all, &area)) Show(area);
  }
  void EraseAll() { Erase({0, 0, width_, height_}); }

 private:
  void Show(SDL_Rect area) {
    if (shadow_ != nullptr) {
      SDL_Surface* surface = SDL_GetWindowSurface(window_);
      if (surface != nullptr) SDL_BlitSurface(shadow_, &area, surface, &area);
    }
    SDL_UpdateWindowSurfaceRects(window_, &area, 1);
  }

  SDL_Window* window_;
  SDL_Surface* shadow_ = nullptr;
  // What the display is bound to: the window's surface or the shadow. A resize
  // retires the window's surface, but SDL frees it only when asked for the
  // next one, which Bind does before anything draws again.
  SDL_Surface* target_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

// The X11 expose event names the rectangle that needs a repaint; SDL's own
// window event does not, so it stands for the whole window elsewhere.
bool ExposedArea(const SDL_Event& event, SDL_Window* window, SDL_Rect& area) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg == nullptr) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
  const SDL_SysWMmsg& message = *event.syswm.msg;
  if (message.subsystem != SDL_SYSWM_X11 || message.msg.x11.event.type != Expose) return false;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  const XExposeEvent& expose = message.msg.x11.event.xexpose;
  if (expose.window != info.info.x11.window) return false;
  area = {expose.x, expose.y, expose.width, expose.height};
  return true;
#else
  (void)window;
  (void)area;
  return false;
#endif
}

}  // namespace

void RunBackgroundWindow(SdlPlatform& platform) {
  SDL_Rect bounds{0, 0, 640, 480};
  SDL_GetDisplayBounds(0, &bounds);
  SDL_Window* window =
      SDL_CreateWindow("BackGround", bounds.x, bounds.y, bounds.w, bounds.h,
                       SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP |
                           SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_SKIP_TASKBAR);
  if (window == nullptr) platform.EndProgram();
  SetWindowIcon(window, "bgform.bmp");
  const bool x11 = SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
  if (x11) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);

  WindowSurface surface(window);
  Bgform form(platform);
  form.Load();

  SDL_ShowWindow(window);
  SDL_SetWindowInputFocus(window);
  surface.EraseAll();

  platform.RunMessageLoop(
      [&](const SDL_Event& event) {
        SDL_Rect area;
        switch (event.type) {
          case SDL_KEYDOWN:
            form.KeyDown();
            break;
          // A click begins with a button going down, which already ends the
          // show. The wheel is a pair of buttons of the mouse as well.
          case SDL_MOUSEBUTTONDOWN:
          case SDL_MOUSEWHEEL:
            form.MouseDown();
            break;
          case SDL_MOUSEMOTION:
            form.MouseMove(event.motion.x, event.motion.y);
            break;
          case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
              surface.Bind();
              surface.EraseAll();
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED && !x11) {
              surface.EraseAll();
            }
            break;
          case SDL_SYSWMEVENT:
            if (ExposedArea(event, window, area)) surface.Erase(area);
            break;
          case SDL_QUIT:
            // Asked to end (a signal, or the window system closing the window):
            // the same end as on user input, without waiting for it.
            form.Teardown();
        }
      },
      [&] { form.Timer1Timer(); });
}

}  // namespace noctiva
