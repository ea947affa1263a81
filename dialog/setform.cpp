#include "dialog/setform.h"

#include <SDL2/SDL_ttf.h>

#include <array>

#include "dialog/font_lookup.h"
#include "dialog/setform_layout.h"
#include "platform/sdl_icons.h"
#include "platform/sdl_window_name.h"
#include "startup/cursor.h"

namespace noctiva {
namespace {

// Font sizes in pixels at 96 dots per inch: 24 and 13.5 point for the Mincho
// labels, 9 point for the dialog's default face.
constexpr int kMincho24Px = 32;
constexpr int kMincho13_5Px = 18;
constexpr int kDefaultPx = 12;

// The system's push-button colours.
constexpr SDL_Color kButtonFace{212, 208, 200, 255};
constexpr SDL_Color kButtonHighlight{255, 255, 255, 255};
constexpr SDL_Color kButtonShadow{128, 128, 128, 255};
constexpr SDL_Color kButtonDarkShadow{64, 64, 64, 255};
constexpr SDL_Color kButtonText{0, 0, 0, 255};

TTF_Font* OpenFont(const FontRequest& request, int pixels) {
  const std::optional<FontFace> face = FindFontFace(request);
  if (!face) return nullptr;
  TTF_Font* font = TTF_OpenFontIndex(face->file.c_str(), pixels, face->index);
  if (font != nullptr && face->embolden) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  return font;
}

class Painter {
 public:
  explicit Painter(SDL_Surface* surface) : surface_(surface) {}

  void Fill(PixelRect r, SDL_Color c) {
    const SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_FillRect(surface_, &rect, SDL_MapRGB(surface_->format, c.r, c.g, c.b));
  }

  // A one-pixel frame: `topLeft` along the top and left edges, `bottomRight`
  // along the bottom and right ones.
  void Frame(PixelRect r, SDL_Color topLeft, SDL_Color bottomRight) {
    Fill({r.x, r.y, r.w, 1}, topLeft);
    Fill({r.x, r.y, 1, r.h}, topLeft);
    Fill({r.x, r.y + r.h - 1, r.w, 1}, bottomRight);
    Fill({r.x + r.w - 1, r.y, 1, r.h}, bottomRight);
  }

  // The focus rectangle: a dotted frame, every other pixel.
  void DottedFrame(PixelRect r, SDL_Color c) {
    for (int x = r.x; x < r.x + r.w; x += 2) {
      Fill({x, r.y, 1, 1}, c);
      Fill({x, r.y + r.h - 1, 1, 1}, c);
    }
    for (int y = r.y; y < r.y + r.h; y += 2) {
      Fill({r.x, y, 1, 1}, c);
      Fill({r.x + r.w - 1, y, 1, 1}, c);
    }
  }

  // One line of text in the box, clipped to it, at its top.
  void Text(PixelRect box, TTF_Font* font, const char* text, SDL_Color colour, Align align,
            int offsetY = 0) {
    if (font == nullptr) return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text, colour);
    if (rendered == nullptr) return;
    const int x = align == Align::left ? box.x : box.x + (box.w - rendered->w) / 2;
    SDL_Rect clip{box.x, box.y, box.w, box.h};
    SDL_Rect at{x, box.y + offsetY, rendered->w, rendered->h};
    SDL_SetClipRect(surface_, &clip);
    SDL_BlitSurface(rendered, nullptr, surface_, &at);
    SDL_SetClipRect(surface_, nullptr);
    SDL_FreeSurface(rendered);
  }

 private:
  SDL_Surface* surface_;
};

class Setform {
 public:
  Setform(SdlPlatform& platform, SDL_Window* window) : platform_(platform), window_(window) {
    const FontRequest mincho{"ＭＳ 明朝", "serif", true, true};
    const FontRequest dialogDefault{"sans-serif", "", false, false};
    fonts_[static_cast<int>(FontKind::mincho24)] = OpenFont(mincho, kMincho24Px);
    fonts_[static_cast<int>(FontKind::mincho13_5)] = OpenFont(mincho, kMincho13_5Px);
    fonts_[static_cast<int>(FontKind::dialogDefault)] = OpenFont(dialogDefault, kDefaultPx);
  }

  void Paint() {
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) return;
    Painter paint(surface);
    paint.Fill({0, 0, surface->w, surface->h}, {0, 0, 0, 255});
    for (const LabelLayout& label : kSetformLabels) {
      paint.Text(ToPixels(label.rect), fonts_[static_cast<int>(label.font)], label.text,
                 {label.red, label.green, label.blue, 255}, label.align);
    }
    PaintCommand1(paint);
    SDL_UpdateWindowSurface(window_);
  }

  void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        platform_.EndProgram();
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) platform_.EndProgram();
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) Paint();
        break;
      case SDL_KEYDOWN:
        // Command1 has the focus: Enter presses it at once, Space pushes it
        // down until the key comes up. Esc and every other key do nothing.
        if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
          platform_.EndProgram();
        }
        if (event.key.keysym.sym == SDLK_SPACE && !spaceDown_) {
          spaceDown_ = true;
          SetPushed(true);
        }
        break;
      case SDL_KEYUP:
        if (event.key.keysym.sym == SDLK_SPACE && spaceDown_) platform_.EndProgram();
        break;
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT &&
            OverCommand1(event.button.x, event.button.y)) {
          mouseHeld_ = true;
          SetPushed(true);
        }
        break;
      case SDL_MOUSEMOTION:
        if (mouseHeld_) SetPushed(OverCommand1(event.motion.x, event.motion.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && mouseHeld_) {
          // A click is a press and a release both over the button.
          if (OverCommand1(event.button.x, event.button.y)) platform_.EndProgram();
          mouseHeld_ = false;
          SetPushed(spaceDown_);
        }
        break;
    }
  }

 private:
  static bool OverCommand1(int x, int y) {
    const PixelRect r = ToPixels(kCommand1);
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
  }

  void SetPushed(bool pushed) {
    if (pushed == pushed_) return;
    pushed_ = pushed;
    Paint();
  }

  // The default push button with the focus: a black frame, the raised (or,
  // while pushed, flat) edges, the caption and the dotted focus rectangle.
  void PaintCommand1(Painter& paint) {
    const PixelRect r = ToPixels(kCommand1);
    paint.Fill(r, kButtonFace);
    paint.Frame(r, kButtonText, kButtonText);
    const PixelRect inner{r.x + 1, r.y + 1, r.w - 2, r.h - 2};
    if (pushed_) {
      paint.Frame(inner, kButtonShadow, kButtonShadow);
    } else {
      paint.Frame(inner, kButtonHighlight, kButtonDarkShadow);
      paint.Frame({inner.x + 1, inner.y + 1, inner.w - 2, inner.h - 2}, kButtonFace, kButtonShadow);
    }
    const int shift = pushed_ ? 1 : 0;
    TTF_Font* font = fonts_[static_cast<int>(FontKind::dialogDefault)];
    const int textHeight = font != nullptr ? TTF_FontHeight(font) : 0;
    paint.Text({r.x + shift, r.y + shift, r.w, r.h}, font, kCommand1Text, kButtonText,
               Align::centre, (r.h - textHeight) / 2);
    paint.DottedFrame({r.x + 4, r.y + 4, r.w - 8, r.h - 8}, kButtonText);
  }

  SdlPlatform& platform_;
  SDL_Window* window_;
  std::array<TTF_Font*, 3> fonts_{};
  bool pushed_ = false;
  bool spaceDown_ = false;
  bool mouseHeld_ = false;
};

}  // namespace

void RunSetform(SdlPlatform& platform) {
  TTF_Init();
  const PixelRect client = ToPixels(kSetformClient);
  SDL_Window* window =
      SDL_CreateWindow(kSetformCaption, client.x, client.y, client.w, client.h, SDL_WINDOW_HIDDEN);
  if (window == nullptr) platform.EndProgram();
  SetWindowIcon(window, "app.bmp");
  SetUtf8WindowName(window, kSetformCaption);
  static Setform setform(platform, window);

  // The load handling: the pointer is visible while the dialog is open.
  ShowMouse(platform);
  SDL_ShowWindow(window);
  SDL_SetWindowInputFocus(window);
  setform.Paint();
  platform.RunMessageLoop([](const SDL_Event& event) { setform.HandleEvent(event); }, nullptr);
}

}  // namespace noctiva
