// Idleness on a Wayland compositor, from its idle notifications:
// ext_idle_notifier_v1 (sway 1.8 and later, KWin, Hyprland, labwc, niri,
// COSMIC), else KDE's older org_kde_kwin_idle (sway 1.7, wlroots 0.15). The
// compositor says "idled" once the seat has seen no input for TIME and
// "resumed" at the next input, and holds the notification back while a
// surface on screen asks it to (an idle inhibitor: a video playing, a
// presentation), so the launcher needs no timer of its own. After a show the
// notification is made anew: its spell starts afresh, and an inhibitor taken
// during the show holds it back. After a show that gave way to a lock screen,
// only once the old one says "resumed": the user has been back.
#pragma once

#include <wayland-client.h>

#include <memory>
#include <string>

#include "ext-idle-notify-v1-client-protocol.h"
#include "hosts/linux_idle/idle_source.h"
#include "idle-client-protocol.h"

namespace noctiva {

class WaylandIdleSource : public IdleSource {
 public:
  // Connects to the compositor WAYLAND_DISPLAY names; null, with `why` set,
  // when none answers or it offers no idle notifications.
  static std::unique_ptr<WaylandIdleSource> Connect(int seconds, std::string& why);
  ~WaylandIdleSource() override;

  std::string Name() const override { return "the Wayland compositor"; }
  int Descriptor() const override;
  bool BeforeWait() override;
  bool AfterWait(short events) override;
  bool Idle() override { return idle_ && !awaitingReturn_; }
  bool UserReturned() override { return showing_ && resumed_; }
  bool ResetIdle() override;
  void ShowStarted() override;
  void ShowEnded() override;
  void ShowGaveWay() override { gaveWay_ = true; }

  // Listeners of the registry and the notifications.
  wl_seat* seat_ = nullptr;
  ext_idle_notifier_v1* notifier_ = nullptr;
  org_kde_kwin_idle* kdeIdle_ = nullptr;
  bool idle_ = false;
  bool resumed_ = false;         // input since the show started
  bool awaitingReturn_ = false;  // no new notification before the next input

 private:
  WaylandIdleSource(wl_display* display, int seconds) : display_(display), seconds_(seconds) {}
  // A new notification for a spell of TIME, counted from now.
  void Arm();

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  ext_idle_notification_v1* notification_ = nullptr;
  org_kde_kwin_idle_timeout* kdeTimeout_ = nullptr;
  int seconds_;
  bool reading_ = false;
  bool showing_ = false;
  bool gaveWay_ = false;  // the show ending gave way to a lock screen
};

}  // namespace noctiva
