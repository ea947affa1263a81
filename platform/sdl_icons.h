// The window icons built into the program: "app.bmp", the grey head of the
// program and its about dialog, and "bgform.bmp", the face of the background
// window. Both are 32 x 32 bitmap files.
#pragma once

#include <SDL2/SDL.h>

#include <span>
#include <string_view>

#include "pictures/embedded_file.h"

namespace noctiva {

// Every icon file, by its name below pictures/icons/.
std::span<const EmbeddedFile> EmbeddedIconFiles();

// Sets the window's icon to the named built-in icon; an unknown name leaves the
// window as it is.
void SetWindowIcon(SDL_Window* window, std::string_view name);

}  // namespace noctiva
