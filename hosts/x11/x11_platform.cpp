/*
 * Carries out the Platform calls on one thread: screen size in twips, a pointer counter, the tick
 * timer and the ways the process ends. Run drains X events, fires a due tick and flushes. It then
 * polls the connection and the signal descriptor until input arrives or the next deadline passes.
 * Each end flushes the connection and standard streams first, since _exit runs no destructors or
 * exit handlers.
 */
#include "hosts/x11/x11_platform.h"

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "hosts/linux/end_signals.h"

namespace noctiva {
namespace {

void LogTick() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  std::fprintf(stderr, "noctiva2: tick %lld.%06ld\n", static_cast<long long>(now.tv_sec),
               now.tv_nsec / 1000);
}

}  // namespace

X11Platform::X11Platform(X11Display& display, InstanceLock* lock)
    : display_(display), lock_(lock), signals_(OpenEndSignals()) {}

ScreenTwips X11Platform::ScreenSize() {
  // Fifteen twips a pixel: a 1920 x 1080 screen reports 28800 x 16200 twips, with 15 as both
  // per-pixel factors.
  constexpr float kTwipsPerPixel = 15;
  return {static_cast<float>(width_) * kTwipsPerPixel, static_cast<float>(height_) * kTwipsPerPixel,
          kTwipsPerPixel, kTwipsPerPixel};
}

int X11Platform::ShowCursor(bool show) {
  // The pointer is visible while the counter is 0 or above. From 0, one hide makes -1 (hidden),
  // and a show brings back 0 (visible); only crossing that line calls onCursorVisible.
  const bool wasVisible = cursorCount_ >= 0;
  cursorCount_ += show ? 1 : -1;
  const bool visible = cursorCount_ >= 0;
  if (visible != wasVisible && onCursorVisible) onCursorVisible(visible);
  return cursorCount_;
}

void X11Platform::StartTimer(int intervalMs) {
  timer_.Start(TickSchedule::Clock::now(), std::chrono::milliseconds(intervalMs));
}

void X11Platform::SendWhatIsLeft() {
  // What was drawn last (the pointer shown again) reaches the server before the
  // connection closes; the server takes the windows down with it.
  xcb_flush(display_.connection);
  std::fflush(nullptr);
}

void X11Platform::EndProgram() {
  // Holds only for an ordinary end with status 0 while a return report is wanted; an end begun by
  // a signal, or with another status, goes straight out.
  if (returnReport.Holding() && endStatus == 0 && !endingBySignal_) Hold();
  SendWhatIsLeft();
  _exit(endStatus);
}

void X11Platform::Hold() {
  returnReport.Report();
  if (onHold) onHold();
  xcb_connection_t* connection = display_.connection;
  xcb_flush(connection);
  const auto until = std::chrono::steady_clock::now() + ReturnReport::kLongest;
  // The report descriptor asks for no events, yet poll still flags POLLHUP and POLLERR on it; the
  // signal slot is left out of the count when there is no signal descriptor.
  pollfd watched[3] = {{xcb_get_file_descriptor(connection), POLLIN, 0},
                       {returnReport.Descriptor(), 0, 0},
                       {signals_, POLLIN, 0}};
  for (;;) {
    // Keys, buttons and motion come to the show and go no further.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) std::free(event);
    if (xcb_connection_has_error(connection)) return;
    const auto left = until - std::chrono::steady_clock::now();
    if (left <= left.zero()) return;
    poll(watched, signals_ >= 0 ? 3 : 2,
         static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count()));
    // The launcher gone, or ending the show now that the lock screen is up.
    if ((watched[1].revents & (POLLHUP | POLLERR)) != 0) return;
    if (signals_ >= 0 && (watched[2].revents & POLLIN) != 0 && ReadEndSignal(signals_) != 0) return;
  }
}

void X11Platform::EndWithError(const std::string& message) {
  std::fprintf(stderr, "%s: %s\n", display_.program.c_str(), message.c_str());
  SendWhatIsLeft();
  _exit(1);
}

void X11Platform::EndBySignal(int signal) {
  SendWhatIsLeft();
  noctiva::EndBySignal(signal);
}

void X11Platform::Run(const std::function<void(const xcb_generic_event_t&)>& onEvent,
                      const std::function<void()>& onTick,
                      const std::function<void(int signal)>& onEndSignal) {
  xcb_connection_t* connection = display_.connection;
  const int signals = signals_;
  pollfd watched[2] = {{xcb_get_file_descriptor(connection), POLLIN, 0}, {signals, POLLIN, 0}};
  for (;;) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      onEvent(*event);
      std::free(event);
    }
    // A broken connection ends the program through EndOnLostDisplay before any tick runs against
    // it.
    if (xcb_connection_has_error(connection)) EndOnLostDisplay(display_);
    if (timer_.Due(TickSchedule::Clock::now()) && onTick) {
      onTick();
      if (logTicks) LogTick();
      timer_.TickDone(TickSchedule::Clock::now());
    }
    FlushOrEnd(display_);
    // Events read from the socket while sending are already queued: no wait then.
    if (xcb_generic_event_t* queued = xcb_poll_for_queued_event(connection)) {
      onEvent(*queued);
      std::free(queued);
      continue;
    }
    // With no timer running, -1 lets poll wait until input arrives; a deadline already passed
    // gives 0, so poll returns at once.
    int timeoutMs = -1;
    if (timer_.Running()) {
      const auto wait = timer_.Deadline() - TickSchedule::Clock::now();
      // Rounded up, so that the wait never ends just before the deadline.
      timeoutMs =
          wait <= wait.zero()
              ? 0
              : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
    }
    // The poll result is not checked: the loop goes back to read whatever became readable, and a
    // timeout lets the tick fall due.
    poll(watched, signals >= 0 ? 2 : 1, timeoutMs);
    if (signals >= 0 && (watched[1].revents & POLLIN) != 0) {
      if (const int signal = ReadEndSignal(signals); signal != 0 && onEndSignal) {
        // Marked before the handler runs, so that an EndProgram it calls skips Hold.
        endingBySignal_ = true;
        onEndSignal(signal);
      }
    }
  }
}

}  // namespace noctiva
