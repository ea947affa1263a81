#include "startup/saver_main.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "dialog/setform.h"
#include "platform/sdl_bgform.h"
#include "platform/sdl_platform.h"
#include "startup/command_line.h"
#include "startup/instance_lock.h"

namespace noctiva {

int SaverMain(std::string_view arguments) {
  // Held for the process's whole life; the kernel lets go of it when the process ends.
  static InstanceLock lock(InstanceLock::SessionName());
  if (!lock.Acquire()) return 0;
  const SaverMode mode = ModeFor(arguments);
  if (mode == SaverMode::none) return 0;

  static SdlPlatform platform(lock);
  if (!platform.Open()) {
    std::fprintf(stderr, "noctiva2: cannot open the display: %s\n", SDL_GetError());
    return 1;
  }
  if (mode == SaverMode::saver) {
    RunBackgroundWindow(platform);
  } else {
    RunSetform(platform);
  }
}

}  // namespace noctiva
