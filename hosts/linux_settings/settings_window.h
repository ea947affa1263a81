// The settings window: the live preview, whether and when the show starts,
// the lock on return, the preview and about buttons, and what the desktop
// around it does that the user should know.
#pragma once

#include <adwaita.h>

#include <filesystem>

namespace noctiva {

// Where the window finds the programs it starts: beside its own file.
struct SaverPrograms {
  std::filesystem::path saver;     // noctiva2
  std::filesystem::path launcher;  // noctiva2-idle
};

// Opens the window for `app`; it refreshes itself from the autostart entry and
// the running launcher while open.
void OpenSettingsWindow(AdwApplication* app, const SaverPrograms& programs);

}  // namespace noctiva
