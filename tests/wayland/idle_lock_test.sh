# With --lock on a headless sway, whose lock comes from swayidle's `lock` hook
# (swaylock), as logind's Lock signal asks (here from a stand-in on the test's
# own system bus): a key during the show has the session locked, and from the
# key until swaylock is up no screenshot shows the desktop; the show is gone
# once the lock is up. Within the grace (--lock-after) no lock.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../window/idle_lib.sh"

load_frames 120
start_sway 1024x768
start_logind_standin
# swayidle finds the session through logind's manager; the stand-in's Lock
# asks the session's lockers to lock, as logind does.
system_call org.freedesktop.DBus.Mock.AddObject /org/freedesktop/login1 \
  org.freedesktop.login1.Manager '{}' \
  "[('GetSession', 's', 'o', 'ret = \"/org/freedesktop/login1/session/auto\"')]" ||
  fail "the logind stand-in took no manager"
system_call org.freedesktop.DBus.Mock.AddMethod org.freedesktop.login1.Session Lock '' '' \
  "self.EmitSignal('org.freedesktop.login1.Session', 'Lock', '', [])" ||
  fail "the logind stand-in took no Lock method"
# One session bus for the session's programs, as sway's own `exec`s share.
IDLE_BUS="unix:path=$XDG_RUNTIME_DIR/session-bus"
env -i PATH="$PATH" "${as_idle_user[@]}" dbus-daemon --session --address="$IDLE_BUS" --nofork \
  >"$WORK/session-bus.log" 2>&1 &
STARTED+=("$!")
wait_until 30 test -S "$XDG_RUNTIME_DIR/session-bus" || fail "no session bus: $(cat "$WORK/session-bus.log")"
env -i PATH="$PATH" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" \
  DBUS_SYSTEM_BUS_ADDRESS="$IDLE_SYSTEM_BUS" DBUS_SESSION_BUS_ADDRESS="$IDLE_BUS" "${as_idle_user[@]}" \
  swayidle -w lock 'swaylock -f -c 2040a0' >"$WORK/swayidle.log" 2>&1 &
swayidle=$!
STARTED+=("$swayidle")

# The desktop's colour where the stage will be, before any show.
screenshot "$WORK/desktop.png" || fail "no screenshot of the desktop"
desktop=$(convert "$WORK/desktop.png" -format '%[hex:p{700,400}]' info:)
wheel() { echo wheel >&"$POINTER_IN"; }

start_launcher --after 2s --lock
wait_for_show 60 "first spell"
SAVER_PID=$SHOW_PID expect_first_frames "first spell" 1024x768
grep -q '^noctiva2-idle: --lock: nothing' "$WORK/launcher.err" &&
  fail "the launcher finds no locker beside swayidle's lock hook: $(cat "$WORK/launcher.err")"

mkdir "$WORK/shots"
shoot() {
  local n=0
  while [ ! -e "$WORK/shots/stop" ]; do
    grim "$WORK/shots/$n.png" 2>/dev/null || true
    n=$((n + 1))
  done
}
shoot &
shooter=$!
STARTED+=("$shooter")
sleep 0.5
from=$(now_us)
wtype -s 300 a
wait_show_gone "$SHOW_PID" 10 "the returning key, with --lock"
taken=$((($(now_us) - from) / 1000))
sleep 0.5
touch "$WORK/shots/stop"
wait "$shooter" 2>/dev/null || true
locker=$(pgrep -n -u "$IDLE_USER" -x swaylock) || fail "no lock screen after the returning key"
STARTED+=("$locker")
shots=0
for shot in "$WORK"/shots/*.png; do
  [ -s "$shot" ] || continue
  shots=$((shots + 1))
  [ "$(convert "$shot" -format '%[hex:p{700,400}]' info:)" != "$desktop" ] ||
    fail "the desktop showed before the lock screen ($shot of $(ls "$WORK/shots" | wc -l))"
done
[ "$shots" -gt 1 ] || fail "too few screenshots: $shots"
[ "$(convert "$WORK/shots/$((shots - 1)).png" -format '%[hex:p{700,400}]' info:)" = 2040A0FF ] ||
  [ "$(convert "$WORK/shots/$((shots - 1)).png" -format '%[hex:p{700,400}]' info:)" = 2040A0 ] ||
  fail "the last screenshot shows no lock: $(convert "$WORK/shots/$((shots - 1)).png" -format '%[hex:p{700,400}]' info:)"
echo "locked: the show gone $taken ms after the returning key, the desktop in none of $shots screenshots"
no_show_for 4 || fail "a show started under the lock"
kill "$locker"
end_launcher_by_sigterm

# Within the grace, no lock: the show ends at once.
start_launcher --after 2s --lock --lock-after 1h
wheel
wait_for_show 60 "with a grace of 1h"
sleep 1.5
wtype -s 300 a
wait_show_gone "$SHOW_PID" 5 "within the grace"
if pgrep -u "$IDLE_USER" -x swaylock >/dev/null; then fail "a lock within the grace"; fi
end_launcher_by_sigterm
stop_idle_daemon "$swayidle"
stop_compositor
echo PASS
