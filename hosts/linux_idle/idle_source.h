// What tells the launcher that the user is idle: the Wayland compositor's idle
// notifications, mutter's idle monitor, or the X server's own screen saver.
// Each watches for one spell of the launcher's TIME; listeners only record what
// arrives, and the launcher's loop asks between reads.
#pragma once

#include <string>

namespace noctiva {

class IdleSource {
 public:
  virtual ~IdleSource() = default;

  // The name the launcher's messages use ("the Wayland compositor").
  virtual std::string Name() const = 0;

  // A descriptor of its own to poll for reading, or -1 when it speaks through
  // the session bus the launcher polls anyway.
  virtual int Descriptor() const { return -1; }
  // Called before the loop waits: sends what is queued. False when the
  // connection is lost.
  virtual bool BeforeWait() { return true; }
  // Called after the wait with its descriptor's poll events (0 when it has
  // none, or it was not readable). False when the connection is lost.
  virtual bool AfterWait(short events) = 0;

  // True while the user has been idle for at least TIME, as far as it knows.
  virtual bool Idle() = 0;

  // True when this source itself holds the show off (the X server's saver
  // switched off); `why` then says so.
  virtual bool Inhibited(std::string& why) {
    (void)why;
    return false;
  }

  // Milliseconds after which the launcher must ask Idle() and Inhibited()
  // again without news from the source, or 0 when the source will tell (the X
  // server's saver switched off tells nothing, and one whose own time is
  // shorter than TIME turns on before the spell is over).
  virtual long RecheckMilliseconds() const { return 0; }

  // Starts the idle spell afresh, as activity would, where the source can (the
  // X server's saver). False where it cannot: the launcher then waits TIME itself.
  virtual bool ResetIdle() { return false; }

  // The show has started, or has ended.
  virtual void ShowStarted() {}
  virtual void ShowEnded() {}
};

}  // namespace noctiva
