// Hears what the show does, event by event, from the real drawing path: the
// render tool prints it as a trace and writes frames from it. The desktop saver
// runs without one.
#pragma once

#include <cstdint>

#include "pictures/catalogue.h"

namespace noctiva {

class ShowObserver {
 public:
  virtual ~ShowObserver() = default;
  // A timer tick begins, with the values of `scene` and `tick` it starts from.
  virtual void OnTick(int /*scene*/, int /*tick*/) {}
  virtual void OnClear(int /*surface*/) {}
  virtual void OnPlace(int /*placement*/) {}
  virtual void OnShake(int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/) {}
  // One copy onto the stage; `picture` is null for a picture outside the catalogue.
  virtual void OnBlt(const CatalogueEntry* /*picture*/, int /*x*/, int /*y*/, int /*w*/, int /*h*/,
                     std::uint32_t /*rop*/) {}
  // The stage is complete and about to be copied to the screen at (x, y).
  virtual void OnPresent(int /*x*/, int /*y*/) {}
};

}  // namespace noctiva
