#include "hosts/linux_idle/launcher.h"

#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "hosts/linux/end_signals.h"
#include "hosts/linux/show_exit_status.h"

namespace noctiva {
namespace {

// Milliseconds until `bus` wants processing again (0 when messages already
// read wait), or -1 for no time limit.
int BusTimeout(sd_bus* bus) {
  std::uint64_t until = 0;
  if (bus == nullptr || sd_bus_get_timeout(bus, &until) <= 0 || until == UINT64_MAX) return -1;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::uint64_t nowUs =
      static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
  return until > nowUs ? static_cast<int>((until - nowUs + 999) / 1000) : 0;
}

// The earlier of two poll timeouts, where -1 is none.
int Earlier(int a, int b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

// Reads and dispatches every message waiting; false when the bus is lost.
bool ProcessBus(sd_bus* bus) {
  int processed = 0;
  while ((processed = sd_bus_process(bus, nullptr)) > 0) {
  }
  return processed >= 0;
}

}  // namespace

Launcher::Launcher(int seconds, LockChoice lockChoice, std::filesystem::path show,
                   std::unique_ptr<IdleSource> source, sd_bus* bus)
    : seconds_(seconds),
      lockChoice_(lockChoice),
      show_(std::move(show)),
      source_(std::move(source)),
      bus_(bus) {
  timer_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
  if (bus_ != nullptr) {
    ScreenSaverService::Hooks hooks;
    hooks.userActivity = [this] { resetAsked_ = true; };
    hooks.setActive = [this](bool active) { (active ? activateAsked_ : endAsked_) = true; };
    hooks.lock = [this] { lockAsked_ = true; };
    hooks.active = [this] { return process_.Running(); };
    hooks.activeSeconds = [this] {
      if (!process_.Running()) return 0u;
      return static_cast<unsigned>(
          std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - showStart_).count());
    };
    hooks.idleSeconds = [this] {
      const std::optional<long> idle = source_->IdleMilliseconds();
      return idle ? static_cast<unsigned>(*idle / 1000) : 0u;
    };
    service_ = std::make_unique<ScreenSaverService>(bus_, std::move(hooks));
    desktop_ = std::make_unique<DesktopInhibitors>(bus_);
  }
  locks_ = std::make_unique<LockWatch>(bus_, service_ != nullptr && !service_->Owned());
}

Launcher::~Launcher() {
  process_.Stop(5);
  service_.reset();
  desktop_.reset();
  locks_.reset();
  if (timer_ >= 0) close(timer_);
}

void Launcher::ArmTimer(Clock::duration after) {
  itimerspec when{};
  if (after > Clock::duration::zero()) {
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(after).count();
    when.it_value.tv_sec = static_cast<time_t>(nanoseconds / 1'000'000'000);
    when.it_value.tv_nsec = static_cast<long>(nanoseconds % 1'000'000'000);
    if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0) when.it_value.tv_nsec = 1;
  }
  timerfd_settime(timer_, 0, &when, nullptr);
}

bool Launcher::Inhibited(std::string& why) {
  if (source_->Inhibited(why)) return true;
  if (service_ && service_->Inhibited(why)) return true;
  if (desktop_ && desktop_->Inhibited(!service_->Owned(), why)) return true;
  return false;
}

bool Launcher::Locked(std::string& why) { return locks_->Locked(why) || source_->Locked(why); }

void Launcher::StopShow() {
  process_.Stop(5);
  ShowEnded();
}

void Launcher::ShowEnded() {
  lockingUntil_.reset();
  source_->ShowEnded();
  if (service_) service_->EmitActiveChanged(false);
}

void Launcher::WatchShow() {
  std::string why;
  // The session's lockers asked to lock: the show makes way for them at once
  // (unless the launcher asked, and the show holds for the lock screen).
  const bool lockComing = locks_->TakeLockRequest();
  if (lockingUntil_) {
    // Up once logind or the desktop says so, or a locker holds the keyboard;
    // a locker that takes the show's keyboard ends the show itself.
    if (locks_->Locked(why) || source_->Locked(why)) {
      source_->ShowGaveWay();
      StopShow();
    } else if (Clock::now() >= *lockingUntil_) {
      StopShow();
      std::fprintf(stderr,
                   "noctiva2-idle: no screen locker answered the request to lock the session "
                   "within 5 s: run one that locks when logind asks (GNOME, KDE Plasma, "
                   "light-locker, xss-lock with i3lock, or swayidle with lock 'swaylock -f')\n");
    } else {
      ArmTimer(std::chrono::milliseconds(100));
    }
    return;
  }
  const bool returned = process_.TakeReturn() || source_->UserReturned();
  if (returned && lockChoice_.lock &&
      Clock::now() - showStart_ >= std::chrono::seconds(lockChoice_.graceSeconds)) {
    StartLocking();
    return;
  }
  if (endAsked_ || returned || lockComing || locks_->Locked(why)) StopShow();
  endAsked_ = false;
}

void Launcher::StartLocking() {
  lockingUntil_ = Clock::now() + std::chrono::seconds(5);
  locks_->LockSession();
  ArmTimer(std::chrono::milliseconds(100));
}

void Launcher::Evaluate() {
  ArmTimer(Clock::duration::zero());
  if (lockAsked_) {
    lockAsked_ = false;
    locks_->LockSession();
  }
  if (resetAsked_) {
    resetAsked_ = false;
    if (process_.Running()) StopShow();
    if (!source_->ResetIdle()) activity_ = Clock::now();
  }
  if (process_.Running()) {
    WatchShow();
    if (process_.Running()) return;
  }
  endAsked_ = false;
  locks_->TakeLockRequest();
  // A program asking for the screen saver now (SetActive, `xset s activate`)
  // has it at once, inhibitors or not; a lock screen still comes first.
  const bool asked = source_->TakeActivateRequest() || activateAsked_;
  activateAsked_ = false;
  const Clock::duration spell = std::chrono::seconds(seconds_);
  std::string why;
  if (!asked) {
    if (!source_->Idle()) {
      if (const long recheck = source_->RecheckMilliseconds(); recheck > 0) {
        ArmTimer(std::chrono::milliseconds(recheck));
      }
      return;
    }
    const Clock::time_point now = Clock::now();
    if (activity_ && now < *activity_ + spell) {
      ArmTimer(*activity_ + spell - now);
      return;
    }
    if (Inhibited(why)) {
      // Inhibitors that tell when they end wake the loop; the others are
      // asked again when the source says, else after TIME.
      const long recheck = source_->RecheckMilliseconds();
      ArmTimer(recheck > 0 ? std::min<Clock::duration>(std::chrono::milliseconds(recheck), spell)
                           : spell);
      return;
    }
  }
  if (Locked(why)) {
    ArmTimer(spell);
    return;
  }
  const std::string failure = process_.Start(show_, lockChoice_.lock);
  if (!failure.empty()) {
    std::fprintf(stderr, "noctiva2-idle: cannot start the show: %s\n", failure.c_str());
    activity_ = Clock::now();
    ArmTimer(spell);
    return;
  }
  activity_.reset();
  showStart_ = Clock::now();
  source_->ShowStarted();
  if (service_) service_->EmitActiveChanged(true);
}

int Launcher::Lost(const std::string& what) {
  std::fprintf(stderr, "noctiva2-idle: lost %s\n", what.c_str());
  return 1;
}

// The loop looks again after every wake: a message on the bus (an inhibit
// taken back, a desktop's inhibitor gone), an idle source's news, the timer or
// the show's end. Bus callbacks only record what they hear.
int Launcher::Run(int endSignals) {
  Evaluate();
  for (;;) {
    if (!source_->BeforeWait()) return Lost(source_->Name());
    if (bus_ != nullptr && sd_bus_flush(bus_) < 0) return Lost("the session bus");
    sd_bus* system = locks_->SystemBus();
    if (system != nullptr && sd_bus_flush(system) < 0) {
      locks_->DropSystemBus();
      system = nullptr;
    }
    const int timeout = Earlier(BusTimeout(bus_), BusTimeout(system));
    enum { kSource, kBus, kSystemBus, kTimer, kSignals, kShow, kReturn, kCount };
    pollfd fds[kCount] = {};
    fds[kSource] = {source_->Descriptor(), POLLIN, 0};
    fds[kBus] = {bus_ != nullptr ? sd_bus_get_fd(bus_) : -1,
                 static_cast<short>(bus_ != nullptr ? sd_bus_get_events(bus_) : 0), 0};
    fds[kSystemBus] = {system != nullptr ? sd_bus_get_fd(system) : -1,
                       static_cast<short>(system != nullptr ? sd_bus_get_events(system) : 0), 0};
    fds[kTimer] = {timer_, POLLIN, 0};
    fds[kSignals] = {endSignals, POLLIN, 0};
    fds[kShow] = {process_.Descriptor(), POLLIN, 0};
    fds[kReturn] = {process_.ReturnDescriptor(), POLLIN, 0};
    if (poll(fds, kCount, timeout) < 0 && errno != EINTR) {
      source_->AfterWait(0);
      continue;
    }
    if ((fds[kSignals].revents & POLLIN) != 0 && ReadEndSignal(endSignals) != 0) {
      process_.Stop(5);
      return 0;
    }
    if (!source_->AfterWait(fds[kSource].revents)) {
      process_.Stop(5);
      return Lost(source_->Name());
    }
    if (bus_ != nullptr && !ProcessBus(bus_)) {
      process_.Stop(5);
      return Lost("the session bus");
    }
    if (system != nullptr && !ProcessBus(system)) locks_->DropSystemBus();
    if ((fds[kTimer].revents & POLLIN) != 0) {
      std::uint64_t expirations = 0;
      if (read(timer_, &expirations, sizeof expirations) < 0) expirations = 0;
    }
    if ((fds[kShow].revents & POLLIN) != 0) {
      if (const std::optional<int> status = process_.Reap()) {
        if (*status == kShowGaveWay) source_->ShowGaveWay();
        ShowEnded();
      }
    }
    Evaluate();
  }
}

}  // namespace noctiva
