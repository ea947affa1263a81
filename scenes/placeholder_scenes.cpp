// Until the scene scripts are written, every scene keeps only what the driver
// fixes for it: its screen blanking, placement and jitter, and its end.
#include "engine/scene_table.h"
#include "scenes/scenes.h"

namespace noctiva {

void RunScene(std::int32_t scene, Show& show) {
  const SceneInfo* info = FindScene(scene);
  if (info == nullptr) return;
  if (info->clearsScreen && show.tick == 1) show.ClearSurface(4);
  show.Place(info->stagePlacement);
  if (info->jitter) show.DrawJitter();
  if (show.tick == info->lastTick) show.EndScene(info->next);
}

}  // namespace noctiva
