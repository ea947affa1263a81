/*
 * Runs one Timer1 tick on a form. The stage is cleared, one scene draws on it, it is presented at
 * the placement that scene chose, and the tick advances.
 */
#include "display/scene_driver.h"

#include "display/bgform.h"
#include "engine/show.h"
#include "scenes/scenes.h"

namespace noctiva {

void RunTick(Bgform& form) {
  if (form.observer != nullptr) form.observer->OnTick(form.scene, form.tick);
  form.ClearSurface(0);
  Show show({form, form.tick, form.scene, form.hdcStage, form.sheets, form.jitter, form.observer});
  RunScene(form.scene, show);
  form.Present(show.stagePlacement);
  ++form.tick;
}

}  // namespace noctiva
