// The dispatch: one script per scene number.
#include "scenes/scenes.h"

#include "scenes/scene_scripts.h"

namespace noctiva {

void RunScene(std::int32_t scene, Show& show) {
  switch (scene) {
    case 29:
      Scene29(show);
      break;
    case 30:
      Scene30(show);
      break;
    case 31:
      Scene31(show);
      break;
    case 32:
      Scene32(show);
      break;
    case 33:
      Scene33(show);
      break;
    case 34:
      Scene34(show);
      break;
    case 35:
      Scene35(show);
      break;
    case 36:
      Scene36(show);
      break;
    case 37:
      Scene37(show);
      break;
    case 38:
      Scene38(show);
      break;
    case 39:
      Scene39(show);
      break;
    case 40:
      Scene40(show);
      break;
    case 41:
      Scene41(show);
      break;
    case 42:
      Scene42(show);
      break;
    case 43:
      Scene43(show);
      break;
    case 44:
      Scene44(show);
      break;
    case 45:
      Scene45(show);
      break;
    case 46:
      Scene46(show);
      break;
    case 47:
      Scene47(show);
      break;
    case 48:
      Scene48(show);
      break;
    case 49:
      Scene49(show);
      break;
    case 50:
      Scene50(show);
      break;
    default:
      break;
  }
}

}  // namespace noctiva
