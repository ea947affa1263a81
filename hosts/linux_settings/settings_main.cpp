// noctiva2-settings: the screen saver's settings window, for the app menu and
// the desktop's settings: a live preview, when the show starts, the lock on
// return. It starts and ends the idle launcher beside its own file.
#include <adwaita.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "hosts/linux/program_file.h"
#include "hosts/linux_settings/settings_window.h"

namespace {

noctiva::SaverPrograms programs;

void Activate(GApplication* app, gpointer) {
  // One window: opening the settings again brings it to the front.
  if (GtkWindow* open = gtk_application_get_active_window(GTK_APPLICATION(app))) {
    gtk_window_present(open);
    return;
  }
  noctiva::OpenSettingsWindow(ADW_APPLICATION(app), programs);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("noctiva2-settings %s\n", NOCTIVA_VERSION);
    return 0;
  }
  std::error_code error;
  const std::filesystem::path self = noctiva::ProgramFile(error);
  if (error) {
    std::fprintf(stderr, "noctiva2-settings: /proc/self/exe: %s\n", error.message().c_str());
    return 1;
  }
  programs = {self.parent_path() / "noctiva2", self.parent_path() / "noctiva2-idle"};
  AdwApplication* app = adw_application_new("org.noctiva2.Settings", G_APPLICATION_DEFAULT_FLAGS);
  g_signal_connect(app, "activate", G_CALLBACK(Activate), nullptr);
  const int status = g_application_run(G_APPLICATION(app), argc, argv);
  g_object_unref(app);
  return status;
}
