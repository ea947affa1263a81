/*
 * Looks up a built-in icon by name and sets it as the window's icon through SDL.
 */
#include "platform/sdl_icons.h"

namespace noctiva {

void SetWindowIcon(SDL_Window* window, std::string_view name) {
  for (const EmbeddedFile& file : EmbeddedIconFiles()) {
    if (file.path != name) continue;
    SDL_RWops* stream = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    // Passing 1 lets SDL close the stream itself; bytes that are not a readable bitmap leave the
    // icon unchanged.
    SDL_Surface* icon = SDL_LoadBMP_RW(stream, 1);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
    return;
  }
}

}  // namespace noctiva
