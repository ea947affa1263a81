// noctiva2-idle: starts the show, `noctiva2 /s` from the file beside this
// one, when the user has been idle for TIME, on any Linux desktop: on a
// Wayland compositor through its idle notifications, on GNOME through
// mutter's idle monitor, on an X server through its own screen saver. One
// launcher per user and display; --autostart and --no-autostart add and remove
// the entry that starts it at login.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "hosts/linux/autostart.h"
#include "hosts/linux/desktop_advice.h"
#include "hosts/linux/end_signals.h"
#include "hosts/linux/idle_options.h"
#include "hosts/linux/instance_lock.h"
#include "hosts/linux/program_file.h"
#include "hosts/linux_idle/launcher.h"
#include "hosts/linux_idle/mutter_idle_source.h"
#include "hosts/linux_idle/wayland_idle_source.h"
#include "hosts/linux_idle/x11_idle_source.h"
#include "hosts/wayland/wayland_instance.h"
#include "hosts/x11/x11_instance_name.h"

namespace {

int Fail(int status, const std::string& line) {
  std::fprintf(stderr, "noctiva2-idle: %s\n", line.c_str());
  return status;
}

void WarnOfTheDesktop(const noctiva::IdleOptions& options) {
  for (const noctiva::Advice& advice : noctiva::DesktopAdvice(options)) {
    std::fprintf(stderr, "noctiva2-idle: %s\n", advice.line.c_str());
  }
}

// The display the launcher watches, as one name: the Wayland socket by the file
// it is, else the X server however DISPLAY spells it.
std::string LauncherName() {
  std::string name = "noctiva2-idle/" + std::to_string(getuid()) + "/";
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (wayland != nullptr && *wayland != '\0') {
    const std::string path = noctiva::WaylandSocketPath(wayland, std::getenv("XDG_RUNTIME_DIR"));
    struct stat file {};
    if (stat(path.c_str(), &file) == 0 && S_ISSOCK(file.st_mode)) {
      return name + "wayland/" + std::to_string(file.st_dev) + ":" + std::to_string(file.st_ino);
    }
  }
  return name + noctiva::X11ServerName(std::getenv("DISPLAY"));
}

int Autostart(const std::filesystem::path& program, const noctiva::IdleOptions& options) {
  std::string why;
  const std::filesystem::path path = noctiva::AutostartPath(why);
  if (path.empty()) return Fail(1, why);
  const std::string arguments = noctiva::WatchArguments(options);
  why = noctiva::WriteWholeFile(path, noctiva::AutostartEntry(program, arguments));
  if (!why.empty()) return Fail(1, "cannot write the autostart entry: " + why);
  std::printf(
      "noctiva2-idle: wrote %s: the desktop starts noctiva2-idle %s at every login "
      "(not now: run noctiva2-idle %s & to start it in this session)\n"
      "noctiva2-idle: to undo it: noctiva2-idle --no-autostart\n",
      path.c_str(), arguments.c_str(), arguments.c_str());
  WarnOfTheDesktop(options);
  return 0;
}

int NoAutostart() {
  std::string why;
  const std::filesystem::path path = noctiva::AutostartPath(why);
  if (path.empty()) return Fail(1, why);
  if (unlink(path.c_str()) != 0) {
    if (errno == ENOENT) {
      std::printf("noctiva2-idle: no autostart entry at %s\n", path.c_str());
      return 0;
    }
    return Fail(1, "cannot remove " + path.string() + ": " + std::strerror(errno));
  }
  std::printf("noctiva2-idle: removed %s\n", path.c_str());
  return 0;
}

// The first idle source that answers; null, with why none did, when none does.
std::unique_ptr<noctiva::IdleSource> ConnectSource(int seconds, sd_bus* bus, std::string& why) {
  std::string wayland;
  if (auto source = noctiva::WaylandIdleSource::Connect(seconds, wayland)) return source;
  std::string mutter;
  if (auto source = noctiva::MutterIdleSource::Connect(bus, seconds, mutter)) return source;
  // A compositor that answers but tells nothing of idleness: its X server
  // (Xwayland) sees only its own windows' input, so it is no source either.
  const char* named = std::getenv("WAYLAND_DISPLAY");
  if (named != nullptr && *named != '\0' && wayland.find("no idle") != std::string::npos) {
    why = wayland + ", and " + mutter;
    return nullptr;
  }
  std::string x11;
  if (auto source = noctiva::X11IdleSource::Connect(seconds, x11)) return source;
  why = wayland + "; " + mutter + "; " + x11;
  return nullptr;
}

int Watch(const std::filesystem::path& program, const noctiva::IdleOptions& options) {
  const std::filesystem::path show = program.parent_path() / "noctiva2";
  if (access(show.c_str(), X_OK) != 0) {
    return Fail(1, "the saver is not beside it: " + show.string() + ": " + std::strerror(errno));
  }
  const int endSignals = noctiva::OpenEndSignals();
  noctiva::InstanceLock lock(LauncherName());
  if (!lock.Acquire()) {
    std::fprintf(stderr, "noctiva2-idle: a launcher already runs for this display\n");
    return 0;
  }
  sd_bus* bus = nullptr;
  if (sd_bus_open_user(&bus) >= 0) {
    // A service that does not answer holds nothing up for long.
    sd_bus_set_method_call_timeout(bus, 2'000'000);
  } else {
    bus = nullptr;
  }
  std::string why;
  std::unique_ptr<noctiva::IdleSource> source = ConnectSource(options.afterSeconds, bus, why);
  if (!source) {
    sd_bus_flush_close_unref(bus);
    return Fail(1, "nothing tells when the user is idle: " + why);
  }
  int status = 0;
  {
    WarnOfTheDesktop(options);
    noctiva::Launcher launcher(options.afterSeconds, {options.lock, options.lockAfterSeconds}, show,
                               std::move(source), bus);
    status = launcher.Run(endSignals);
  }
  sd_bus_flush_close_unref(bus);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const std::optional<noctiva::IdleOptions> options =
      noctiva::ParseIdleOptions(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) return Fail(2, error);
  if (options->action == noctiva::IdleOptions::Action::help) {
    std::printf("%s\n", noctiva::kIdleUsage);
    return 0;
  }
  if (options->action == noctiva::IdleOptions::Action::version) {
    std::printf("noctiva2-idle %s\n", NOCTIVA_VERSION);
    return 0;
  }
  std::error_code ownFile;
  const std::filesystem::path program = noctiva::ProgramFile(ownFile);
  if (ownFile) return Fail(1, "/proc/self/exe: " + ownFile.message());
  switch (options->action) {
    case noctiva::IdleOptions::Action::autostart:
      return Autostart(program, *options);
    case noctiva::IdleOptions::Action::noAutostart:
      return NoAutostart();
    default:
      return Watch(program, *options);
  }
}
