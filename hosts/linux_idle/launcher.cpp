#include "hosts/linux_idle/launcher.h"

#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "hosts/linux/end_signals.h"

namespace noctiva {

Launcher::Launcher(int seconds, std::filesystem::path show, std::unique_ptr<IdleSource> source,
                   sd_bus* bus)
    : seconds_(seconds), show_(std::move(show)), source_(std::move(source)), bus_(bus) {
  timer_ = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK);
  if (bus_ != nullptr) {
    service_ = std::make_unique<ScreenSaverService>(
        bus_, ScreenSaverService::Hooks{[this] { UserActivity(); },
                                        [this] { return process_.Running(); }});
    desktop_ = std::make_unique<DesktopInhibitors>(bus_);
  }
}

Launcher::~Launcher() {
  process_.Stop(5);
  service_.reset();
  desktop_.reset();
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
  if (SessionLocked()) {
    why = "the session is locked";
    return true;
  }
  return false;
}

void Launcher::Evaluate() {
  ArmTimer(Clock::duration::zero());
  if (process_.Running()) return;
  const Clock::duration spell = std::chrono::seconds(seconds_);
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
  std::string why;
  if (Inhibited(why)) {
    // Inhibitors that tell when they end make the loop look again at once;
    // the others are asked again after TIME.
    ArmTimer(spell);
    return;
  }
  const std::string failure = process_.Start(show_);
  if (!failure.empty()) {
    std::fprintf(stderr, "noctiva2-idle: cannot start the show: %s\n", failure.c_str());
    activity_ = now;
    ArmTimer(spell);
    return;
  }
  source_->ShowStarted();
  if (service_) service_->EmitActiveChanged(true);
}

void Launcher::ShowEnded() {
  activity_ = Clock::now();
  source_->ShowEnded();
  if (service_) service_->EmitActiveChanged(false);
}

void Launcher::UserActivity() {
  activity_ = Clock::now();
  if (process_.Running()) {
    process_.Stop(5);
    ShowEnded();
  }
  source_->ResetIdle();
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
    int timeout = -1;
    if (bus_ != nullptr) {
      if (sd_bus_flush(bus_) < 0) return Lost("the session bus");
      // Messages already read and waiting make the bus's timeout 0.
      std::uint64_t until = 0;
      if (sd_bus_get_timeout(bus_, &until) > 0 && until != UINT64_MAX) {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const std::uint64_t nowUs =
            static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 + now.tv_nsec / 1000;
        timeout = until > nowUs ? static_cast<int>((until - nowUs + 999) / 1000) : 0;
      }
    }
    enum { kSource, kBus, kTimer, kSignals, kShow, kCount };
    pollfd fds[kCount] = {};
    fds[kSource] = {source_->Descriptor(), POLLIN, 0};
    fds[kBus] = {bus_ != nullptr ? sd_bus_get_fd(bus_) : -1,
                 static_cast<short>(bus_ != nullptr ? sd_bus_get_events(bus_) : 0), 0};
    fds[kTimer] = {timer_, POLLIN, 0};
    fds[kSignals] = {endSignals, POLLIN, 0};
    fds[kShow] = {process_.Descriptor(), POLLIN, 0};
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
    if (bus_ != nullptr) {
      int processed = 0;
      while ((processed = sd_bus_process(bus_, nullptr)) > 0) {
      }
      if (processed < 0) {
        process_.Stop(5);
        return Lost("the session bus");
      }
    }
    if ((fds[kTimer].revents & POLLIN) != 0) {
      std::uint64_t expirations = 0;
      if (read(timer_, &expirations, sizeof expirations) < 0) expirations = 0;
    }
    if ((fds[kShow].revents & POLLIN) != 0 && process_.Reap()) ShowEnded();
    Evaluate();
  }
}

}  // namespace noctiva
