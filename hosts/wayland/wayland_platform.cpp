#include "hosts/wayland/wayland_platform.h"

#include <poll.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>

#include "hosts/linux/end_signals.h"

namespace noctiva {
namespace {}  // namespace

void WaylandPlatform::Log(const char* what) {
  if (!logTicks) return;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "noctiva2: %s %lld.%06ld\n", what, static_cast<long long>(now.tv_sec),
               now.tv_nsec / 1000);
}

WaylandPlatform::WaylandPlatform(WaylandConnection& connection, InstanceLock* lock)
    : connection_(connection),
      lock_(lock),
      signals_(OpenEndSignals()),
      timerFd_(timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC | TFD_NONBLOCK)) {}

ScreenTwips WaylandPlatform::ScreenSize() {
  constexpr float kTwipsPerPixel = 15;
  return {static_cast<float>(width_) * kTwipsPerPixel, static_cast<float>(height_) * kTwipsPerPixel,
          kTwipsPerPixel, kTwipsPerPixel};
}

int WaylandPlatform::ShowCursor(bool show) {
  // The compositor shows its own pointer again wherever the show's surfaces
  // are not; over them it stays hidden until the program ends.
  cursorCount_ += show ? 1 : -1;
  return cursorCount_;
}

void WaylandPlatform::StartTimer(int intervalMs) {
  timer_.Start(TickSchedule::Clock::now(), std::chrono::milliseconds(intervalMs));
  ArmTimer();
}

void WaylandPlatform::ArmTimer() {
  // steady_clock is CLOCK_MONOTONIC: the deadline is the timerfd's absolute time.
  const auto since = timer_.Deadline().time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  itimerspec when{};
  when.it_value.tv_sec = static_cast<time_t>(seconds.count());
  when.it_value.tv_nsec = static_cast<long>(
      std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count());
  // A zero time would disarm it; a deadline at the epoch never happens.
  if (when.it_value.tv_sec == 0 && when.it_value.tv_nsec == 0) when.it_value.tv_nsec = 1;
  timerfd_settime(timerFd_, TFD_TIMER_ABSTIME, &when, nullptr);
}

void WaylandPlatform::EndProgram() {
  if (returnReport.Holding() && exitStatus == 0 && !endingBySignal_) Hold();
  // What was sent last reaches the compositor before the connection closes; it
  // takes the surfaces down with it.
  wl_display_flush(connection_.display);
  std::fflush(nullptr);
  _exit(exitStatus);
}

namespace {

// How long a held show stays once a lock screen has taken its input.
constexpr auto kLockFrameWait = std::chrono::milliseconds(500);

}  // namespace

void WaylandPlatform::Hold() {
  returnReport.Report();
  if (onHold) onHold();
  wl_display* display = connection_.display;
  auto until = std::chrono::steady_clock::now() + ReturnReport::kLongest;
  for (;;) {
    // Keys, buttons and motion come to the show and go no further.
    if (wl_display_dispatch_pending(display) < 0) return;
    if (exitStatus == 0 && inputTaken && inputTaken()) {
      // The lock screen has the input; a moment more, for its first frame
      // to be drawn under the show before the show goes.
      exitStatus = kShowGaveWay;
      until = std::min(until, std::chrono::steady_clock::now() + kLockFrameWait);
    }
    const auto left = until - std::chrono::steady_clock::now();
    if (left <= left.zero()) return;
    if (wl_display_prepare_read(display) != 0) continue;
    wl_display_flush(display);
    pollfd watched[3] = {{wl_display_get_fd(display), POLLIN, 0},
                         {returnReport.Descriptor(), 0, 0},
                         {signals_, POLLIN, 0}};
    poll(watched, 3, static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
    if ((watched[0].revents & POLLIN) != 0) {
      if (wl_display_read_events(display) < 0) return;
    } else {
      wl_display_cancel_read(display);
      if ((watched[0].revents & (POLLERR | POLLHUP)) != 0) return;
    }
    // The launcher gone, or ending the show now that the lock screen is up.
    if ((watched[1].revents & (POLLHUP | POLLERR)) != 0) return;
    if ((watched[2].revents & POLLIN) != 0 && ReadEndSignal(signals_) != 0) return;
  }
}

void WaylandPlatform::Run(const std::function<void()>& onEvents,
                          const std::function<void()>& onTick,
                          const std::function<void(int signal)>& onEndSignal) {
  wl_display* display = connection_.display;
  for (;;) {
    if (wl_display_dispatch_pending(display) < 0) EndOnLostCompositor(connection_);
    if (onEvents) onEvents();
    if (timer_.Due(TickSchedule::Clock::now())) {
      if (onTick) onTick();
      Log("tick");
      timer_.TickDone(TickSchedule::Clock::now());
      ArmTimer();
    }
    // Events that came while dispatching are handled before waiting.
    if (wl_display_prepare_read(display) != 0) continue;
    bool unsent = false;
    if (wl_display_flush(display) < 0) {
      if (errno != EAGAIN) {
        wl_display_cancel_read(display);
        EndOnLostCompositor(connection_);
      }
      unsent = true;
    }
    pollfd watched[3] = {
        {wl_display_get_fd(display), static_cast<short>(POLLIN | (unsent ? POLLOUT : 0)), 0},
        {timerFd_, POLLIN, 0},
        {signals_, POLLIN, 0}};
    if (poll(watched, 3, -1) < 0) {
      wl_display_cancel_read(display);
      continue;
    }
    if ((watched[0].revents & POLLIN) != 0) {
      if (wl_display_read_events(display) < 0) EndOnLostCompositor(connection_);
    } else {
      wl_display_cancel_read(display);
      if ((watched[0].revents & (POLLERR | POLLHUP)) != 0) EndOnLostCompositor(connection_);
    }
    if ((watched[1].revents & POLLIN) != 0) {
      std::uint64_t expirations = 0;
      [[maybe_unused]] const ssize_t n = read(timerFd_, &expirations, sizeof expirations);
    }
    if ((watched[2].revents & POLLIN) != 0) {
      if (const int signal = ReadEndSignal(signals_); signal != 0 && onEndSignal) {
        endingBySignal_ = true;
        onEndSignal(signal);
      }
    }
  }
}

}  // namespace noctiva
