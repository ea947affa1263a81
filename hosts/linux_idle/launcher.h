// The launcher's one loop: it waits on the idle source, the session and
// system buses, a timer, the ending signals and the running show, and starts
// `noctiva2 /s` when the user has been idle for TIME, nothing holds the show
// off, no lock screen is up and no show runs; it ends the show when the user
// is back or a lock screen comes. Listeners only record; the loop decides, one
// thing at a time.
#pragma once

#include <systemd/sd-bus.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "hosts/linux_idle/desktop_inhibitors.h"
#include "hosts/linux_idle/idle_source.h"
#include "hosts/linux_idle/lock_watch.h"
#include "hosts/linux_idle/screensaver_service.h"
#include "hosts/linux_idle/show_process.h"

namespace noctiva {

class Launcher {
 public:
  // Locking the session when the user comes back (--lock), to a show that has
  // played at least `graceSeconds`.
  struct LockChoice {
    bool lock = false;
    int graceSeconds = 0;
  };

  // `bus` is the session bus, or null where there is none.
  Launcher(int seconds, LockChoice lockChoice, std::filesystem::path show,
           std::unique_ptr<IdleSource> source, sd_bus* bus);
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
  // While the show plays: ends it when the user is back or a lock screen comes;
  // with --lock, has the session locked first, the show holding its cover.
  void WatchShow();
  // Asks for the lock; the show holds until a lock screen is up, or 5 s.
  void StartLocking();
  bool Inhibited(std::string& why);
  bool Locked(std::string& why);
  void StopShow();
  void ShowEnded();
  void ArmTimer(Clock::duration after);
  int Lost(const std::string& what);

  int seconds_;
  LockChoice lockChoice_;
  std::filesystem::path show_;
  std::unique_ptr<IdleSource> source_;
  sd_bus* bus_;
  std::unique_ptr<ScreenSaverService> service_;
  std::unique_ptr<DesktopInhibitors> desktop_;
  std::unique_ptr<LockWatch> locks_;
  ShowProcess process_;
  Clock::time_point showStart_;
  int timer_ = -1;
  // Activity the source cannot be told of (SimulateUserActivity on GNOME), or
  // a show that failed to start: the launcher waits TIME from it itself.
  std::optional<Clock::time_point> activity_;
  // What programs asked on the bus, for the loop to do.
  bool resetAsked_ = false;     // SimulateUserActivity
  bool activateAsked_ = false;  // SetActive(true)
  bool endAsked_ = false;       // SetActive(false)
  bool lockAsked_ = false;      // Lock
  // The user came back and the session is being locked: until then, or this.
  std::optional<Clock::time_point> lockingUntil_;
};

}  // namespace noctiva
