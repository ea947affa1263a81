// The dispatch: one script per scene number, 29 to 50 in order.
#include "scenes/scenes.h"

#include <array>

#include "scenes/scene_scripts.h"

namespace noctiva {

namespace {

constexpr std::array<void (*)(Show&), 22> kScripts = {
    Scene29, Scene30, Scene31, Scene32, Scene33, Scene34, Scene35, Scene36,
    Scene37, Scene38, Scene39, Scene40, Scene41, Scene42, Scene43, Scene44,
    Scene45, Scene46, Scene47, Scene48, Scene49, Scene50,
};

}  // namespace

void RunScene(std::int32_t scene, Show& show) {
  if (scene < 29 || scene > 50) return;
  kScripts[scene - 29](show);
}

}  // namespace noctiva
