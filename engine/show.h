// What a scene script works with on one tick: the frame counter, the scene
// number, the stage's placement, the jitter values, and the three ways of drawing
// a picture onto the stage (Copy, Pair, Mask alone).
#pragma once

#include <cstdint>

#include "engine/jitter.h"
#include "engine/show_observer.h"
#include "pictures/catalogue.h"
#include "pictures/sheets.h"
#include "platform/raster.h"

namespace noctiva {

// The surfaces a scene can blank, as the window that owns them clears them:
// ClearSurface(4) the whole screen, any other value the stage.
class Surfaces {
 public:
  virtual void ClearSurface(std::int16_t surface) = 0;

 protected:
  ~Surfaces() = default;
};

// What one tick's drawing works on, all of it owned by the background window and
// lent to the show for the tick: the frame counter and the scene number, the
// stage, the picture sheets, the jitter source and whoever listens.
struct ShowState {
  Surfaces& surfaces;
  std::int32_t& tick;
  std::int32_t& scene;
  HDC hdcStage;
  PictureSheets& sheets;
  Jitter& jitter;
  ShowObserver* observer;
};

// A picture by sheet, name and, in a picture array, index.
struct PictureRef {
  Sheet sheet;
  const char* name;
  int index = kNoIndex;
};

class Show {
 public:
  explicit Show(const ShowState& state);

  // `tick` and `scene` of the background window; setting them ends a scene.
  std::int32_t& tick;
  std::int32_t& scene;

  // State of this tick only.
  std::int16_t stagePlacement = 0;
  std::int32_t shakeX1 = 0;
  std::int32_t shakeY1 = 0;
  std::int32_t shakeX2 = 0;
  std::int32_t shakeY2 = 0;

  // ClearSurface(4) blanks the whole screen; any other value the stage.
  void ClearSurface(std::int16_t surface);
  void Place(std::int16_t placement);
  // Draws shakeX1, shakeY1, shakeX2 and shakeY2, in that order.
  void DrawJitter();

  // One picture with RopCopy.
  void Copy(const PictureRef& picture, int x, int y, int w, int h);
  // A sprite pair: the mask with RopMask, then at once its colour picture with
  // RopOverlay, to the same rectangle.
  void Pair(const PictureRef& mask, const PictureRef& colour, int x, int y, int w, int h);
  // One picture with RopMask only: a stamp.
  void MaskAlone(const PictureRef& picture, int x, int y, int w, int h);

  // The picture's device context and size; loads its sheet on the first lookup.
  const Picture& Get(const PictureRef& picture);

  // Ends the scene after this tick's drawing: the next tick is `next`'s tick 1.
  void EndScene(std::int32_t next);

 private:
  void Blt(const PictureRef& picture, int x, int y, int w, int h, std::uint32_t rop);

  ShowState state_;
};

}  // namespace noctiva
