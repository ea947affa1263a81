// The layout of the about dialog, in twips as it was designed (15 twips to the
// pixel at 96 dots per inch), and its conversion to pixels.
#pragma once

#include <array>

namespace noctiva {

inline constexpr int kTwipsPerPixel = 15;

struct TwipsRect {
  int left, top, width, height;
};

struct PixelRect {
  int x, y, w, h;
};

constexpr PixelRect ToPixels(TwipsRect r) {
  return {r.left / kTwipsPerPixel, r.top / kTwipsPerPixel, r.width / kTwipsPerPixel,
          r.height / kTwipsPerPixel};
}

// The client area, from the top-left corner of the screen.
inline constexpr TwipsRect kSetformClient{1140, 3900, 4545, 2985};

enum class FontKind { mincho24, mincho13_5, dialogDefault };
enum class Align { left, centre };

struct LabelLayout {
  TwipsRect rect;
  const char* text;
  FontKind font;
  unsigned char red, green, blue;
  Align align;
};

inline constexpr std::array<LabelLayout, 4> kSetformLabels{{
    {{1320, 360, 1995, 495}, "Noctiva", FontKind::mincho24, 255, 255, 255, Align::left},
    {{1080, 1080, 2580, 270},
     "スクリーンセーバー",
     FontKind::mincho13_5,
     128,
     128,
     255,
     Align::left},
    {{600, 1800, 3390, 270},
     "Copyright (C) 2026 Noctiva Project",
     FontKind::dialogDefault,
     0,
     0,
     255,
     Align::centre},
    {{1440, 1440, 1575, 255}, "Version 2.0", FontKind::dialogDefault, 255, 255, 255, Align::centre},
}};

inline constexpr TwipsRect kCommand1{1800, 2280, 975, 495};
inline constexpr const char* kCommand1Text = "OK";

inline constexpr const char* kSetformCaption = "Noctivaスクリーンセーバー";

}  // namespace noctiva
