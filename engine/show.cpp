#include "engine/show.h"

#include "display/bgform.h"

namespace noctiva {

Show::Show(Bgform& form) : tick(form.tick), scene(form.scene), form_(form) {}

void Show::ClearSurface(std::int16_t surface) { form_.ClearSurface(surface); }

void Show::Place(std::int16_t placement) {
  stagePlacement = placement;
  if (form_.observer != nullptr) form_.observer->OnPlace(placement);
}

void Show::DrawJitter() {
  shakeX1 = form_.jitter.NextX();
  shakeY1 = form_.jitter.NextY();
  shakeX2 = form_.jitter.NextX();
  shakeY2 = form_.jitter.NextY();
  if (form_.observer != nullptr) form_.observer->OnShake(shakeX1, shakeY1, shakeX2, shakeY2);
}

const Picture& Show::Get(const PictureRef& picture) {
  return form_.sheets.Lookup(picture.sheet, picture.name, picture.index);
}

void Show::Blt(const PictureRef& picture, int x, int y, int w, int h, std::uint32_t rop) {
  const Picture& source = Get(picture);
  if (form_.observer != nullptr) {
    form_.observer->OnBlt(FindEntry(picture.sheet, picture.name, picture.index), x, y, w, h, rop);
  }
  BitBlt(form_.hdcStage, x, y, w, h, source.dc, 0, 0, rop);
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
