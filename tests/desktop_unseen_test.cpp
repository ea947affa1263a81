// The X11 show as a good citizen of the desktop: when its window counts as
// seen (VisibilityNotify, Expose, DPMS 1.2's InfoNotify), and when it has lost
// the keyboard (focus and grab events), read from events as the server sends them.
#include <gtest/gtest.h>

#include <cstring>

#include "hosts/x11/x11_keyboard_watch.h"
#include "hosts/x11/x11_sight.h"

namespace noctiva {
namespace {

// Two distinct window ids. Every OnEvent call names kShow as the show's window, so events built
// for kOther check that other windows' events are ignored.
constexpr xcb_window_t kShow = 0x200000;
constexpr xcb_window_t kOther = 0x400000;
// The opcode stamped on the DPMS events. A WindowSight reads them only after SetDpmsOpcodeForTest
// has given it this same value. kDpmsOpcode + 1 stands for some other extension.
constexpr std::uint8_t kDpmsOpcode = 147;

using Change = WindowSight::Change;

// Reinterprets a built event as the generic header that OnEvent takes. The returned reference
// points into the caller's object, so each test keeps its event in a named local that outlives the
// call.
const xcb_generic_event_t& Generic(const void* event) {
  return *static_cast<const xcb_generic_event_t*>(event);
}

// Value-initialised, so every field except the type, window and state is zero.
xcb_visibility_notify_event_t Visibility(xcb_window_t window, std::uint8_t state) {
  xcb_visibility_notify_event_t event{};
  event.response_type = XCB_VISIBILITY_NOTIFY;
  event.window = window;
  event.state = state;
  return event;
}

// count is how many more Expose events follow for the window. The tests use 0 for the last one of
// a series.
xcb_expose_event_t Expose(xcb_window_t window, std::uint16_t count) {
  xcb_expose_event_t event{};
  event.response_type = XCB_EXPOSE;
  event.window = window;
  event.count = count;
  return event;
}

// DPMS 1.2's InfoNotify as the server writes it: a generic event of 40 bytes,
// the level at byte 16 and whether DPMS is enabled at byte 18 (xcb keeps the
// first 32 bytes in place).
struct InfoNotify {
  std::uint8_t bytes[40] = {};
};
// Fills the bytes by hand: the generic event type, the extension opcode, and a length of 2
// four-byte words beyond the 32-byte header (32 + 8 = 40). Then event type 0 at byte 8, the level
// and the enabled flag. memcpy writes the multi-byte fields in host byte order.
InfoNotify DpmsInfo(std::uint16_t level, bool enabled, std::uint8_t opcode = kDpmsOpcode) {
  InfoNotify event;
  event.bytes[0] = XCB_GE_GENERIC;
  event.bytes[1] = opcode;
  const std::uint32_t length = 2;
  std::memcpy(event.bytes + 4, &length, 4);
  const std::uint16_t type = 0;
  std::memcpy(event.bytes + 8, &type, 2);
  std::memcpy(event.bytes + 16, &level, 2);
  event.bytes[18] = enabled ? 1 : 0;
  return event;
}

// A new WindowSight starts seen. Unobscured or partially obscured on a seen window changes
// nothing, and only fully obscured hides it. Once hidden, either of the other two states reports
// shown.
TEST(DesktopWindowSight, FullyCoveredIsUnseenAndAnyUncoveringShowsAgain) {
  WindowSight sight;
  EXPECT_TRUE(sight.seen());
  auto event = Visibility(kShow, XCB_VISIBILITY_UNOBSCURED);
  EXPECT_EQ(sight.OnEvent(Generic(&event), kShow), Change::none);
  event = Visibility(kShow, XCB_VISIBILITY_PARTIALLY_OBSCURED);
  EXPECT_EQ(sight.OnEvent(Generic(&event), kShow), Change::none);
  event = Visibility(kShow, XCB_VISIBILITY_FULLY_OBSCURED);
  EXPECT_EQ(sight.OnEvent(Generic(&event), kShow), Change::hidden);
  EXPECT_FALSE(sight.seen());
  // Another window's visibility is not the show's.
  event = Visibility(kOther, XCB_VISIBILITY_UNOBSCURED);
  EXPECT_EQ(sight.OnEvent(Generic(&event), kShow), Change::none);
  EXPECT_FALSE(sight.seen());
  event = Visibility(kShow, XCB_VISIBILITY_PARTIALLY_OBSCURED);
  // Partial obscuring counts as uncovering when the window was fully covered.
  EXPECT_EQ(sight.OnEvent(Generic(&event), kShow), Change::shown);
  event = Visibility(kShow, XCB_VISIBILITY_FULLY_OBSCURED);
  EXPECT_EQ(sight.OnEvent(Generic(&event), kShow), Change::hidden);
  event = Visibility(kShow, XCB_VISIBILITY_UNOBSCURED);
  EXPECT_EQ(sight.OnEvent(Generic(&event), kShow), Change::shown);
  EXPECT_TRUE(sight.seen());
}

// An Expose with count 2 gives none and one with count 0 gives exposed. A final Expose on another
// window gives none, and so does one while the show is fully covered.
TEST(DesktopWindowSight, TheLastExposureInSightAsksForTheStage) {
  WindowSight sight;
  auto expose = Expose(kShow, 2);
  EXPECT_EQ(sight.OnEvent(Generic(&expose), kShow), Change::none);
  expose = Expose(kShow, 0);
  EXPECT_EQ(sight.OnEvent(Generic(&expose), kShow), Change::exposed);
  expose = Expose(kOther, 0);
  EXPECT_EQ(sight.OnEvent(Generic(&expose), kShow), Change::none);
  auto covered = Visibility(kShow, XCB_VISIBILITY_FULLY_OBSCURED);
  // The result is not checked. This call only hides the window so the next Expose finds it unseen.
  sight.OnEvent(Generic(&covered), kShow);
  expose = Expose(kShow, 0);
  EXPECT_EQ(sight.OnEvent(Generic(&expose), kShow), Change::none);
}

TEST(DesktopWindowSight, MonitorsPoweredDownByDpmsAreUnseen) {
  WindowSight sight;
  // Without this call the DPMS events are ignored, as WithoutTheExtensionDpmsEventsAreNotRead
  // shows.
  sight.SetDpmsOpcodeForTest(kDpmsOpcode);
  // Each non-zero level with DPMS enabled hides the window, and level 0 shows it again, so every
  // round starts from seen.
  for (const std::uint16_t level : {1, 2, 3}) {  // standby, suspend, off
    auto off = DpmsInfo(level, true);
    EXPECT_EQ(sight.OnEvent(Generic(&off), kShow), Change::hidden) << level;
    auto on = DpmsInfo(0, true);
    EXPECT_EQ(sight.OnEvent(Generic(&on), kShow), Change::shown) << level;
  }
  // DPMS disabled leaves the monitors on.
  auto disabled = DpmsInfo(3, false);
  EXPECT_EQ(sight.OnEvent(Generic(&disabled), kShow), Change::none);
  EXPECT_TRUE(sight.seen());
  // Another extension's generic event is none of DPMS's.
  auto other = DpmsInfo(3, true, kDpmsOpcode + 1);
  EXPECT_EQ(sight.OnEvent(Generic(&other), kShow), Change::none);
  EXPECT_TRUE(sight.seen());
}

// The two hiding causes are kept apart. Powering down hides the window; covering it then adds
// nothing. Powering on while it is still covered gives none and leaves it unseen, and only the
// uncovering reports shown.
TEST(DesktopWindowSight, CoveredAndPoweredDownComeBackOnlyWhenBothEnd) {
  WindowSight sight;
  sight.SetDpmsOpcodeForTest(kDpmsOpcode);
  auto off = DpmsInfo(3, true);
  EXPECT_EQ(sight.OnEvent(Generic(&off), kShow), Change::hidden);
  auto covered = Visibility(kShow, XCB_VISIBILITY_FULLY_OBSCURED);
  EXPECT_EQ(sight.OnEvent(Generic(&covered), kShow), Change::none);
  auto on = DpmsInfo(0, true);
  EXPECT_EQ(sight.OnEvent(Generic(&on), kShow), Change::none);
  EXPECT_FALSE(sight.seen());
  auto uncovered = Visibility(kShow, XCB_VISIBILITY_UNOBSCURED);
  EXPECT_EQ(sight.OnEvent(Generic(&uncovered), kShow), Change::shown);
}

// With no opcode set, even a well-formed InfoNotify is not read. OnTick with the current time
// reports none as well.
TEST(DesktopWindowSight, WithoutTheExtensionDpmsEventsAreNotRead) {
  WindowSight sight;
  auto off = DpmsInfo(3, true);
  EXPECT_EQ(sight.OnEvent(Generic(&off), kShow), Change::none);
  EXPECT_EQ(sight.OnTick(WindowSight::Clock::now()), Change::none);
  EXPECT_TRUE(sight.seen());
}

// Builds either a FocusIn or a FocusOut from the same struct, since xcb gives both events one
// layout. The event field is the window the event is reported on.
xcb_focus_in_event_t Focus(bool in, std::uint8_t mode, std::uint8_t detail,
                           xcb_window_t window = kShow) {
  xcb_focus_in_event_t event{};
  event.response_type = in ? XCB_FOCUS_IN : XCB_FOCUS_OUT;
  event.event = window;
  event.mode = mode;
  event.detail = detail;
  return event;
}

class DesktopKeyboardWatch : public testing::Test {
 protected:
  using Clock = KeyboardWatch::Clock;
  // Each event is stamped with the fixture's time, which moves only through Wait.
  void Send(bool in, std::uint8_t mode, std::uint8_t detail, xcb_window_t window = kShow) {
    const auto event = Focus(in, mode, detail, window);
    watch.OnEvent(Generic(&event), kShow, now);
  }
  void Wait(int ms) { now += std::chrono::milliseconds(ms); }
  // The show takes the focus, as it does once its window is mapped.
  void Focused() { Send(true, XCB_NOTIFY_MODE_NORMAL, XCB_NOTIFY_DETAIL_NONLINEAR); }

  KeyboardWatch watch;
  // A fixed starting time an hour past the clock's epoch, so every run sees the same times.
  Clock::time_point now = Clock::time_point() + std::chrono::hours(1);
};

// A grab-mode FocusOut takes the keyboard at once, but Lost turns true only after a full 1000 ms:
// 999 ms gives false and 1000 gives true.
TEST_F(DesktopKeyboardWatch, ALockersGrabEndsTheShowAfterASecond) {
  Focused();
  EXPECT_TRUE(watch.HasKeyboard());
  Send(false, XCB_NOTIFY_MODE_GRAB, XCB_NOTIFY_DETAIL_NONLINEAR);
  EXPECT_FALSE(watch.HasKeyboard());
  Wait(999);
  EXPECT_FALSE(watch.Lost(now));
  Wait(1);
  EXPECT_TRUE(watch.Lost(now));
}

// An Ungrab FocusIn 300 ms in gives the keyboard back and stops the count, so nothing is lost 5 s
// later. The next grab counts from its own start: false at 900 ms, true at 1000.
TEST_F(DesktopKeyboardWatch, ABriefGrabDoesNot) {
  Focused();
  Send(false, XCB_NOTIFY_MODE_GRAB, XCB_NOTIFY_DETAIL_ANCESTOR);
  Wait(300);
  Send(true, XCB_NOTIFY_MODE_UNGRAB, XCB_NOTIFY_DETAIL_ANCESTOR);
  EXPECT_TRUE(watch.HasKeyboard());
  Wait(5000);
  EXPECT_FALSE(watch.Lost(now));
  // A second grab counts its second afresh.
  Send(false, XCB_NOTIFY_MODE_GRAB, XCB_NOTIFY_DETAIL_ANCESTOR);
  Wait(900);
  EXPECT_FALSE(watch.Lost(now));
  Wait(100);
  EXPECT_TRUE(watch.Lost(now));
}

// A normal FocusOut to an unrelated window starts the same one-second count. Getting the focus
// back at 500 ms cancels it, and a second FocusOut left for 1000 ms is lost.
TEST_F(DesktopKeyboardWatch, TheFocusGoneToAnotherWindowEndsItUnlessItComesBack) {
  Focused();
  Send(false, XCB_NOTIFY_MODE_NORMAL, XCB_NOTIFY_DETAIL_NONLINEAR);
  Wait(500);
  Focused();
  Wait(2000);
  EXPECT_FALSE(watch.Lost(now));
  Send(false, XCB_NOTIFY_MODE_NORMAL, XCB_NOTIFY_DETAIL_NONLINEAR);
  Wait(1000);
  EXPECT_TRUE(watch.Lost(now));
}

// The grab starts the count. The while-grabbed FocusOut 200 ms later does not restart it, since
// Lost is already true 1000 ms after the grab (200 + 800).
TEST_F(DesktopKeyboardWatch, TheFocusMovedWhileGrabbedStaysLostAfterTheGrab) {
  Focused();
  Send(false, XCB_NOTIFY_MODE_GRAB, XCB_NOTIFY_DETAIL_NONLINEAR);
  Wait(200);
  Send(false, XCB_NOTIFY_MODE_WHILE_GRABBED, XCB_NOTIFY_DETAIL_NONLINEAR);
  Wait(800);
  EXPECT_TRUE(watch.Lost(now));
}

// A normal FocusIn 300 ms after the moved grab ends the count, though no Ungrab FocusIn reached
// the show.
TEST_F(DesktopKeyboardWatch, TheFocusBackAfterAGrabThatMovedItCounts) {
  Focused();
  Send(false, XCB_NOTIFY_MODE_GRAB, XCB_NOTIFY_DETAIL_NONLINEAR);
  Send(false, XCB_NOTIFY_MODE_WHILE_GRABBED, XCB_NOTIFY_DETAIL_NONLINEAR);
  Wait(300);
  // The grab ended elsewhere (its FocusIn went to the new focus); the focus
  // then came back, with no grab on.
  Focused();
  EXPECT_TRUE(watch.HasKeyboard());
  Wait(5000);
  EXPECT_FALSE(watch.Lost(now));
}

// Pointer-detail focus events before any real focus give neither the keyboard nor a loss, even
// after 5 s.
TEST_F(DesktopKeyboardWatch, NothingCountsBeforeTheShowHadTheFocus) {
  Send(true, XCB_NOTIFY_MODE_NORMAL, XCB_NOTIFY_DETAIL_POINTER);
  Send(false, XCB_NOTIFY_MODE_NORMAL, XCB_NOTIFY_DETAIL_POINTER);
  Wait(5000);
  EXPECT_FALSE(watch.Lost(now));
  EXPECT_FALSE(watch.HasKeyboard());
}

// A while-grabbed FocusIn counts as having had the focus without holding the keyboard, so the
// one-second count starts at once and Lost is true at 1000 ms.
TEST_F(DesktopKeyboardWatch, FocusGivenUnderAnotherClientsGrabCountsAsHadAndLost) {
  // Started under a screen locker: the keys go to the locker.
  Send(true, XCB_NOTIFY_MODE_WHILE_GRABBED, XCB_NOTIFY_DETAIL_NONLINEAR);
  EXPECT_FALSE(watch.HasKeyboard());
  Wait(1000);
  EXPECT_TRUE(watch.Lost(now));
}

// Once focused, the show keeps the keyboard through a pointer-detail or inferior-detail FocusOut,
// and through any FocusOut reported on another window.
TEST_F(DesktopKeyboardWatch, ThePointerAndInnerWindowsChangeNothing) {
  Focused();
  Send(false, XCB_NOTIFY_MODE_NORMAL, XCB_NOTIFY_DETAIL_POINTER);
  Send(false, XCB_NOTIFY_MODE_NORMAL, XCB_NOTIFY_DETAIL_INFERIOR);
  Send(false, XCB_NOTIFY_MODE_NORMAL, XCB_NOTIFY_DETAIL_NONLINEAR, kOther);
  EXPECT_TRUE(watch.HasKeyboard());
  Wait(5000);
  EXPECT_FALSE(watch.Lost(now));
}

}  // namespace
}  // namespace noctiva
