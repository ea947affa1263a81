/*
 * Lends a scene script the background window's state for one tick: each drawing call looks its
 * picture up in the sheets, tells the observer when there is one, and blits it onto the stage.
 * Writes to tick and scene reach the window's own counters, because both are references.
 */
#include "engine/show.h"

namespace noctiva {

Show::Show(const ShowState& state) : tick(state.tick), scene(state.scene), state_(state) {}

void Show::ClearSurface(std::int16_t surface) { state_.surfaces.ClearSurface(surface); }

void Show::Place(std::int16_t placement) {
  stagePlacement = placement;
  if (state_.observer != nullptr) state_.observer->OnPlace(placement);
}

// The order is fixed because the seeded generator yields one sequence, so reordering these draws
// changes every later shake.
void Show::DrawJitter() {
  shakeX1 = state_.jitter.NextX();
  shakeY1 = state_.jitter.NextY();
  shakeX2 = state_.jitter.NextX();
  shakeY2 = state_.jitter.NextY();
  if (state_.observer != nullptr) state_.observer->OnShake(shakeX1, shakeY1, shakeX2, shakeY2);
}

const Picture& Show::Get(const PictureRef& picture) {
  return state_.sheets.Lookup(picture.sheet, picture.name, picture.index);
}

void Show::Blt(const PictureRef& picture, int x, int y, int w, int h, std::uint32_t rop) {
  const Picture& source = Get(picture);
  if (state_.observer != nullptr) {
    state_.observer->OnBlt(FindEntry(picture.sheet, picture.name, picture.index), x, y, w, h, rop);
  }
  // The source is read from its origin, so w and h crop the picture from its top-left corner.
  BitBlt(state_.hdcStage, x, y, w, h, source.dc, 0, 0, rop);
}

void Show::Copy(const PictureRef& picture, int x, int y, int w, int h) {
  Blt(picture, x, y, w, h, RopCopy);
}

void Show::Pair(const PictureRef& mask, const PictureRef& colour, int x, int y, int w, int h) {
  Blt(mask, x, y, w, h, RopMask);
  Blt(colour, x, y, w, h, RopOverlay);
}

void Show::MaskAlone(const PictureRef& picture, int x, int y, int w, int h) {
  Blt(picture, x, y, w, h, RopMask);
}

void Show::EndScene(std::int32_t next) {
  tick = 0;
  scene = next;
}

}  // namespace noctiva
