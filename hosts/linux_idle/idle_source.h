// What tells the launcher that the user is idle: the Wayland compositor's idle
// notifications, mutter's idle monitor, or the X server's idle-time counter.
// Each watches for one spell of the launcher's TIME; listeners only record what
// arrives, and the launcher's loop asks between reads. After a show ends, only
// a fresh spell that the source itself reports starts the next one: an
// inhibitor taken during the show, or a lock screen that ended it, holds the
// source back as it would have held back the first spell.
#pragma once

#include <optional>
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
  // switched off or suspended by a client); `why` then says so.
  virtual bool Inhibited(std::string& why) {
    (void)why;
    return false;
  }

  // True when the source sees a lock screen up (on X, another program holding
  // the keyboard, as lockers do); `why` then says so. Asked just before a
  // show would start.
  virtual bool Locked(std::string& why) {
    (void)why;
    return false;
  }

  // True once the source has seen the user's input, or a program's reset of
  // the idle time, since the show started: the launcher then ends the show.
  virtual bool UserReturned() { return false; }

  // True once a program has asked for the screen saver now (on X, `xset s
  // activate`), since the last time this was asked.
  virtual bool TakeActivateRequest() { return false; }

  // How long the user has been idle, where the source can tell.
  virtual std::optional<long> IdleMilliseconds() { return std::nullopt; }

  // Milliseconds after which the launcher must ask Idle() and Inhibited()
  // again without news from the source, or 0 when the source will tell (the X
  // server's saver switched off tells nothing, and one whose own time is
  // shorter than TIME turns on before the spell is over).
  virtual long RecheckMilliseconds() const { return 0; }

  // Starts the idle spell afresh, as activity would, where the source can (the
  // X server's idle time, a new Wayland notification). False where it cannot:
  // the launcher then waits TIME itself.
  virtual bool ResetIdle() { return false; }

  // The show has started, or has ended.
  virtual void ShowStarted() {}
  virtual void ShowEnded() {}
  // Told just before ShowEnded when the show gave way to a lock screen: the
  // next spell must not count before the user has been back. Sources whose
  // spells need fresh input anyway need nothing more.
  virtual void ShowGaveWay() {}
};

}  // namespace noctiva
