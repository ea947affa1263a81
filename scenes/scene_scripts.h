// One script per scene. Each draws the frame of its scene for `show.tick` and,
// on the scene's last tick, names the scene that follows.
#pragma once

#include "engine/show.h"

namespace noctiva {

// Rising from the mud.
void Scene29(Show& show);
void Scene30(Show& show);
void Scene31(Show& show);
// The crawl to the left and the title.
void Scene32(Show& show);
void Scene33(Show& show);
// Looking back and the return.
void Scene34(Show& show);
void Scene35(Show& show);
// Sinking into the mud.
void Scene36(Show& show);
void Scene37(Show& show);
// Title panels and credits.
void Scene38(Show& show);
void Scene39(Show& show);
void Scene40(Show& show);
void Scene41(Show& show);
// The apparition from the well.
void Scene42(Show& show);
void Scene43(Show& show);
void Scene44(Show& show);
void Scene45(Show& show);
// The falling sliver.
void Scene46(Show& show);
// The falling title and the return to the start.
void Scene47(Show& show);
void Scene48(Show& show);
void Scene49(Show& show);
void Scene50(Show& show);

}  // namespace noctiva
