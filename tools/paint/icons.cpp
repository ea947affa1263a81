#include "tools/paint/icons.h"

#include "tools/paint/dorotabo.h"
#include "tools/paint/kyokotsu.h"

namespace noctiva::paint {
namespace {

constexpr int kScale = 8;
// Entries of the sixteen standard colours.
constexpr std::uint8_t kBlack = 0, kSilver = 7, kGrey = 8, kWhite = 15;

// The ink of the part of each icon pixel the figure covers.
Canvas CoveredInk(const Paper& paper) {
  Canvas weighted = paper.ink;
  for (std::size_t i = 0; i < weighted.v.size(); ++i) weighted.v[i] *= paper.cover.v[i];
  Canvas ink = Downsample(weighted, kScale);
  Canvas cover = Downsample(paper.cover, kScale);
  for (std::size_t i = 0; i < ink.v.size(); ++i)
    if (cover.v[i] > 0.0f) ink.v[i] /= cover.v[i];
  return ink;
}

}  // namespace

std::vector<std::uint8_t> PaintAppIcon() {
  // The mud creature's head, in the three greys and white of the standard
  // colours, on black.
  Paper paper(-16, -16, kIconSize, kIconSize, kScale);
  Placement head{.scale = 0.6f};
  FrontHead(paper, head, 64);
  // At this size the eye's dim glint would vanish: a pale one catches the light.
  Spot(paper, head, -1.2f, -7.2f, 2.2f, 1.8f, 0.2f, true);
  Canvas ink = CoveredInk(paper);
  Canvas cover = Downsample(paper.cover, kScale);
  std::vector<std::uint8_t> px(ink.v.size(), kBlack);
  for (std::size_t i = 0; i < px.size(); ++i) {
    if (cover.v[i] < 0.5f) continue;
    float d = ink.v[i];
    px[i] = d < 0.35f ? kWhite : d < 0.6f ? kSilver : d < 0.85f ? kGrey : kBlack;
  }
  return px;
}

std::vector<std::uint8_t> PaintBackgroundIcon() {
  // The ghost's skull face in black and white.
  Paper paper(-16, -16, kIconSize, kIconSize, kScale);
  Skull(paper, {.scale = 0.56f}, 2, 140);
  Canvas ink = Downsample(paper.ink, kScale);
  Canvas cover = Downsample(paper.cover, kScale);
  std::vector<std::uint8_t> px(ink.v.size(), kBlack);
  for (std::size_t i = 0; i < px.size(); ++i)
    if (cover.v[i] >= 0.5f && ink.v[i] < 0.45f) px[i] = kWhite;
  return px;
}

}  // namespace noctiva::paint
