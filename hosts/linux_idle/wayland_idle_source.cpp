#include "hosts/linux_idle/wayland_idle_source.h"

#include <poll.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace noctiva {
namespace {

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
  auto* source = static_cast<WaylandIdleSource*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && source->seat_ == nullptr) {
    source->seat_ = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, ext_idle_notifier_v1_interface.name) == 0) {
    source->notifier_ = static_cast<ext_idle_notifier_v1*>(
        wl_registry_bind(registry, name, &ext_idle_notifier_v1_interface, 1));
  } else if (std::strcmp(interface, org_kde_kwin_idle_interface.name) == 0) {
    source->kdeIdle_ = static_cast<org_kde_kwin_idle*>(
        wl_registry_bind(registry, name, &org_kde_kwin_idle_interface, 1));
  }
}

void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

void OnIdled(void* data, ext_idle_notification_v1*) {
  static_cast<WaylandIdleSource*>(data)->idle_ = true;
}
void OnResumed(void* data, ext_idle_notification_v1*) {
  static_cast<WaylandIdleSource*>(data)->idle_ = false;
  static_cast<WaylandIdleSource*>(data)->resumed_ = true;
}
const ext_idle_notification_v1_listener kNotificationListener = {OnIdled, OnResumed};

void OnKdeIdle(void* data, org_kde_kwin_idle_timeout*) {
  static_cast<WaylandIdleSource*>(data)->idle_ = true;
}
void OnKdeResumed(void* data, org_kde_kwin_idle_timeout*) {
  static_cast<WaylandIdleSource*>(data)->idle_ = false;
  static_cast<WaylandIdleSource*>(data)->resumed_ = true;
}
const org_kde_kwin_idle_timeout_listener kKdeTimeoutListener = {OnKdeIdle, OnKdeResumed};

}  // namespace

std::unique_ptr<WaylandIdleSource> WaylandIdleSource::Connect(int seconds, std::string& why) {
  const char* name = std::getenv("WAYLAND_DISPLAY");
  if (name == nullptr || *name == '\0') {
    why = "WAYLAND_DISPLAY is not set";
    return nullptr;
  }
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    why = std::string("no Wayland compositor answers on ") + name;
    return nullptr;
  }
  std::unique_ptr<WaylandIdleSource> source(new WaylandIdleSource(display, seconds));
  source->registry_ = wl_display_get_registry(display);
  wl_registry_add_listener(source->registry_, &kRegistryListener, source.get());
  if (wl_display_roundtrip(display) < 0) {
    why = std::string("the Wayland compositor on ") + name + " went away";
    return nullptr;
  }
  if (source->seat_ == nullptr || (source->notifier_ == nullptr && source->kdeIdle_ == nullptr)) {
    why = std::string("the Wayland compositor on ") + name + " offers no idle notifications";
    return nullptr;
  }
  source->Arm();
  return source;
}

void WaylandIdleSource::Arm() {
  if (notification_ != nullptr) ext_idle_notification_v1_destroy(notification_);
  if (kdeTimeout_ != nullptr) org_kde_kwin_idle_timeout_release(kdeTimeout_);
  notification_ = nullptr;
  kdeTimeout_ = nullptr;
  idle_ = false;
  awaitingReturn_ = false;
  const std::uint32_t milliseconds = static_cast<std::uint32_t>(seconds_) * 1000;
  if (notifier_ != nullptr) {
    notification_ = ext_idle_notifier_v1_get_idle_notification(notifier_, milliseconds, seat_);
    ext_idle_notification_v1_add_listener(notification_, &kNotificationListener, this);
  } else {
    kdeTimeout_ = org_kde_kwin_idle_get_idle_timeout(kdeIdle_, seat_, milliseconds);
    org_kde_kwin_idle_timeout_add_listener(kdeTimeout_, &kKdeTimeoutListener, this);
  }
  wl_display_flush(display_);
}

WaylandIdleSource::~WaylandIdleSource() {
  if (reading_) wl_display_cancel_read(display_);
  if (notification_ != nullptr) ext_idle_notification_v1_destroy(notification_);
  if (kdeTimeout_ != nullptr) org_kde_kwin_idle_timeout_release(kdeTimeout_);
  if (notifier_ != nullptr) ext_idle_notifier_v1_destroy(notifier_);
  if (kdeIdle_ != nullptr) org_kde_kwin_idle_destroy(kdeIdle_);
  if (seat_ != nullptr) wl_seat_destroy(seat_);
  if (registry_ != nullptr) wl_registry_destroy(registry_);
  wl_display_disconnect(display_);
}

int WaylandIdleSource::Descriptor() const { return wl_display_get_fd(display_); }

bool WaylandIdleSource::BeforeWait() {
  while (wl_display_prepare_read(display_) != 0) {
    if (wl_display_dispatch_pending(display_) < 0) return false;
  }
  reading_ = true;
  return wl_display_flush(display_) >= 0 || errno == EAGAIN;
}

bool WaylandIdleSource::AfterWait(short events) {
  if (reading_) {
    reading_ = false;
    if ((events & POLLIN) != 0) {
      if (wl_display_read_events(display_) < 0) return false;
    } else {
      wl_display_cancel_read(display_);
    }
  }
  if ((events & (POLLHUP | POLLERR)) != 0 && (events & POLLIN) == 0) return false;
  if (wl_display_dispatch_pending(display_) < 0) return false;
  if (awaitingReturn_ && resumed_) {
    // The user is back: a spell of TIME from now.
    awaitingReturn_ = false;
    Arm();
  }
  return true;
}

bool WaylandIdleSource::ResetIdle() {
  // KDE's timeouts take activity from a client; a new notification counts its
  // spell from now.
  if (kdeTimeout_ != nullptr) {
    org_kde_kwin_idle_timeout_simulate_user_activity(kdeTimeout_);
    wl_display_flush(display_);
    idle_ = false;
  } else {
    Arm();
  }
  return true;
}

void WaylandIdleSource::ShowStarted() {
  showing_ = true;
  resumed_ = false;
}

void WaylandIdleSource::ShowEnded() {
  showing_ = false;
  if (gaveWay_ && !resumed_) {
    // A lock screen is up: the notification that said "idled" says
    // "resumed" at the user's next input, and only then does a spell count.
    gaveWay_ = false;
    awaitingReturn_ = true;
    idle_ = false;
    return;
  }
  // The next spell counts from now, and only once nothing inhibits idleness:
  // while an inhibitor holds, a compositor neither counts the spell nor tells
  // of the input that ended the show.
  Arm();
  if (gaveWay_) {
    // The input that came during the show was before the lock screen went up
    // (the launcher's own lock): the spell counts only from the user's next
    // input, which the new notification tells as "resumed" after its "idled".
    awaitingReturn_ = true;
    resumed_ = false;
  }
  gaveWay_ = false;
}

}  // namespace noctiva
