#include "startup/saver_main.h"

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
  // Without a display there is nothing to show on; end without a word.
  if (!platform.Open()) return 1;
  if (mode == SaverMode::saver) RunBackgroundWindow(platform);
  RunSetform(platform);
}

}  // namespace noctiva
