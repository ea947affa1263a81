// The logo sheet: the title in two styles and the credit lines, light
// lettering on black, copied opaque.
#include <algorithm>
#include <cmath>

#include "tools/paint/lettering.h"
#include "tools/paint/noise.h"
#include "tools/paint/picture_set.h"

namespace noctiva::paint {
namespace {

constexpr int kScale = 4;
constexpr int kPanelW = 140, kPanelH = 160;
constexpr float kTitleSize = 122.0f;
constexpr float kBaseline = 118.0f;

// "Noctiva", one letter group per panel, read left to right.
const char* const kGroups[4] = {"N", "oc", "ti", "va"};

// Light (0 black .. 1 white) on a canvas at picture size to grey entries.
std::vector<std::uint8_t> LightPixels(const Canvas& light) {
  std::vector<std::uint8_t> pixels(light.v.size());
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = GreyEntry(1.0f - light.v[i]);
  return pixels;
}

Canvas GroupShape(const Paper& paper, int group, float dx = 0.0f, float dy = 0.0f) {
  TextExtent e = MeasureText(fonts::kSerifBold, kGroups[group], kTitleSize);
  // The outer groups lean towards their neighbours so the word holds together
  // across the gaps between the panels.
  float x = (kPanelW - e.width) * 0.5f - e.left;
  if (group == 0) x = kPanelW - 8.0f - e.width - e.left;
  if (group == 3) x = 8.0f - e.left;
  return TextShape(paper, fonts::kSerifBold, kGroups[group], kTitleSize, x + dx, kBaseline + dy);
}

// Large white letters lit from above, with a grey cast shadow and grey
// shading towards their feet.
std::vector<std::uint8_t> SolidPanel(int group) {
  Paper paper(0, 0, kPanelW, kPanelH, kScale);
  Canvas face = GroupShape(paper, group);
  Canvas shadow = GroupShape(paper, group, 5.0f, 5.0f);
  Blur(shadow, 3);
  Canvas inner = face;
  Blur(inner, 6);
  Canvas light(face.width, face.height);
  for (int y = 0; y < face.height; ++y) {
    float down = static_cast<float>(y) / face.height;
    for (int x = 0; x < face.width; ++x) {
      float f = face.At(x, y);
      // Shading: darker at the letters' edges and lower down.
      float body = 1.0f - 0.45f * (1.0f - std::min(1.0f, inner.At(x, y) * 1.25f)) -
                   0.25f * std::clamp((down - 0.45f) * 2.0f, 0.0f, 1.0f);
      float s = shadow.At(x, y) * 0.5f;
      light.At(x, y) = f * body + (1.0f - f) * s;
    }
  }
  return LightPixels(Downsample(light, kScale));
}

// The same letters blurred and running: streaks of paint dripping down from
// every lower edge, some ending in a drop.
std::vector<std::uint8_t> DrippingPanel(int group) {
  Paper paper(0, 0, kPanelW, kPanelH, kScale);
  Canvas face = GroupShape(paper, group);
  Canvas glow = face;
  Blur(glow, 8);
  Canvas light(face.width, face.height);
  Random r(40u + group);
  // Vertical smear: each column's light runs down and fades.
  for (int x = 0; x < face.width; ++x) {
    float run = 0.0f;
    float decay = 0.965f + 0.025f * ValueNoise(x / 7.0f, 0.0f, 50u + group);
    for (int y = 0; y < face.height; ++y) {
      float f = face.At(x, y);
      run = std::max(run * decay, f);
      light.At(x, y) = std::max({f * (0.9f + 0.1f * ValueNoise(x / 9.0f, y / 40.0f, 60)),
                                 run * 0.55f, glow.At(x, y) * 0.6f});
    }
  }
  // Drips: from lower edges of the letters, thin runs with a drop at the end.
  for (int x = 2; x < face.width - 2; x += 3) {
    for (int y = 1; y < face.height - 1; ++y) {
      if (!(face.At(x, y) > 0.5f && face.At(x, y + 1) < 0.5f)) continue;
      if (r.Next() > 0.22f) continue;
      int length = static_cast<int>(r.Range(16.0f, 120.0f) * (r.Next() < 0.2f ? 2.0f : 1.0f));
      float width = r.Range(2.0f, 5.0f);
      for (int k = 0; k < length && y + k < face.height; ++k) {
        float t = static_cast<float>(k) / length;
        float w = width * (1.0f - 0.5f * t);
        float bright = 0.95f - 0.35f * t;
        for (int dx = -static_cast<int>(w); dx <= static_cast<int>(w); ++dx) {
          if (x + dx < 0 || x + dx >= face.width) continue;
          float a = std::clamp(w - std::abs(static_cast<float>(dx)), 0.0f, 1.0f);
          float& l = light.At(x + dx, y + k);
          l = std::max(l, a * bright);
        }
      }
      // The drop at the end of the run.
      int cy = std::min(y + length, face.height - 1);
      float rd = width * 1.3f;
      for (int dy = -static_cast<int>(rd) - 1; dy <= static_cast<int>(rd) + 1; ++dy)
        for (int dx = -static_cast<int>(rd) - 1; dx <= static_cast<int>(rd) + 1; ++dx) {
          if (!light.Inside(x + dx, cy + dy)) continue;
          float d = std::hypot(static_cast<float>(dx), static_cast<float>(dy) * 0.8f);
          float a = std::clamp(rd - d, 0.0f, 1.0f);
          float& l = light.At(x + dx, cy + dy);
          l = std::max(l, a * 0.7f);
        }
    }
  }
  return LightPixels(Downsample(light, kScale));
}

// One line of lettering, fitted into the strip and centred.
std::vector<std::uint8_t> CreditLine(int width, int height, const char* font, const char* text,
                                     float size, float brightness) {
  Paper paper(0, 0, width, height, kScale);
  TextExtent e = MeasureText(font, text, size);
  float fit = std::min(1.0f, (width - 6.0f) / e.width);
  float s = size * fit;
  float x = (width - e.width * fit) * 0.5f - e.left * fit;
  float baseline = (height - (e.ascent + e.descent) * fit) * 0.5f + e.ascent * fit;
  Canvas shape = TextShape(paper, font, text, s, x, baseline);
  for (float& v : shape.v) v *= brightness;
  return LightPixels(Downsample(shape, kScale));
}

}  // namespace

void PaintLogoSheet(PictureSet& set) {
  for (int i = 0; i < 4; ++i) {
    set.Put(Sheet::logo, "logob", i, SolidPanel(i));
    set.Put(Sheet::logo, "logoa", i, DrippingPanel(i));
  }
  set.Put(Sheet::logo, "emblem", kNoIndex,
          CreditLine(362, 29, fonts::kSerifItalic, "produced by the Noctiva Project", 22.0f, 1.0f));
  set.Put(Sheet::logo, "url", kNoIndex,
          CreditLine(372, 18, fonts::kSans, "www.noctiva.example", 14.0f, 1.0f));
  set.Put(Sheet::logo, "artmark", kNoIndex,
          CreditLine(169, 29, fonts::kSans, "ink paintings by noctiva2-paint", 13.0f, 0.62f));
}

}  // namespace noctiva::paint
