// Idleness on an X server, from its own screen saver (the MIT-SCREEN-SAVER
// extension): the server counts the time since the last input and turns its
// saver on after its timeout, unless a client holds it suspended
// (XScreenSaverSuspend, as video players and games do) or it is switched off
// (xset s off). The launcher brings the server's timeout down to TIME where it
// is longer (and puts it back when it ends), and takes the saver's turning on
// as the spell of TIME: a suspension then holds the show off as it holds off
// the server's own blanking, with no polling. (Where the server's own time is
// shorter, the launcher waits out the rest of TIME once its saver is on.)
// While the show runs the launcher
// suspends the server's saver itself, so that its blanking never hides the show.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <string>

#include "hosts/linux_idle/idle_source.h"

namespace noctiva {

class X11IdleSource : public IdleSource {
 public:
  // Connects to the X server DISPLAY names; null, with `why` set, when none
  // answers or it has no MIT-SCREEN-SAVER extension.
  static std::unique_ptr<X11IdleSource> Connect(int seconds, std::string& why);
  ~X11IdleSource() override;

  std::string Name() const override { return "the X display"; }
  int Descriptor() const override;
  bool BeforeWait() override;
  bool AfterWait(short events) override;
  bool Idle() override;
  bool Inhibited(std::string& why) override;
  long RecheckMilliseconds() const override { return recheck_; }
  bool ResetIdle() override;
  void ShowStarted() override;
  void ShowEnded() override;

 private:
  X11IdleSource(xcb_connection_t* connection, xcb_window_t root, std::uint8_t firstEvent,
                int seconds);
  // Reads the server's saver settings and state; brings its timeout to TIME.
  void Refresh();
  // How long the server has seen no input.
  long IdleMilliseconds();

  xcb_connection_t* connection_;
  xcb_window_t root_;
  std::uint8_t firstEvent_;
  int seconds_;
  bool on_ = false;           // the server's saver is on: idle for TIME, not suspended
  bool disabled_ = false;     // its timeout is 0
  int originalTimeout_ = -1;  // the timeout it had before the launcher's, when changed
  bool suspended_ = false;    // the launcher holds it suspended (while the show runs)
  long recheck_ = 0;          // when to look again, for RecheckMilliseconds
};

}  // namespace noctiva
