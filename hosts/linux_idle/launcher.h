// The launcher's one loop: it waits on the idle source, the session bus, a
// timer, the ending signals and the running show, and starts `noctiva2 /s`
// when the user has been idle for TIME, nothing holds the show off and no show
// runs. Listeners only record; the loop decides, one thing at a time.
#pragma once

#include <systemd/sd-bus.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "hosts/linux_idle/desktop_inhibitors.h"
#include "hosts/linux_idle/idle_source.h"
#include "hosts/linux_idle/screensaver_service.h"
#include "hosts/linux_idle/show_process.h"

namespace noctiva {

class Launcher {
 public:
  // `bus` is the session bus, or null where there is none.
  Launcher(int seconds, std::filesystem::path show, std::unique_ptr<IdleSource> source,
           sd_bus* bus);
  ~Launcher();
  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  // Runs until an ending signal (status 0) or a lost display or bus (one line
  // on standard error, status 1).
  int Run(int endSignals);

 private:
  using Clock = std::chrono::steady_clock;

  // Starts the show when its time has come, or sets the timer for when to look
  // again. Called by the loop only, never from a bus callback, so that it may
  // call out on the bus itself.
  void Evaluate();
  bool Inhibited(std::string& why);
  void ShowEnded();
  void UserActivity();
  void ArmTimer(Clock::duration after);
  int Lost(const std::string& what);

  int seconds_;
  std::filesystem::path show_;
  std::unique_ptr<IdleSource> source_;
  sd_bus* bus_;
  std::unique_ptr<ScreenSaverService> service_;
  std::unique_ptr<DesktopInhibitors> desktop_;
  ShowProcess process_;
  int timer_ = -1;
  // The launcher's own sign of activity: the show's end, SimulateUserActivity.
  std::optional<Clock::time_point> activity_;
};

}  // namespace noctiva
