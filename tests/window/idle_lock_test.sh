# With --lock, coming back to a show has the session locked before anything of
# the desktop shows, on an X server with a logind stand-in that starts a real
# locker (i3lock) when asked to lock and says the session is locked a moment
# later: from the returning key until the lock is up, no screenshot shows the
# desktop (a window of a colour of its own), and the keys typed at once after
# the first reach no desktop window; once the lock is up the show is gone.
# Within the grace (--lock-after) the show ends as without --lock. A stand-in
# that locks nothing: the show ends after 5 s all the same, with one line
# saying why. One-line advice at start: nothing in the session locks when
# logind asks; GNOME blanks the screen before TIME.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/idle_lib.sh"
command -v i3lock >/dev/null || fail "i3lock is missing (package i3lock)"

start_xvfb 1024x768
start_logind_standin
load_frames 120
desktop=00c000

# The desktop: a window of its own colour under the pointer, and a program
# counting the keys that reach it.
open_window 1024 768 colour=$desktop
window_command focus
xev -id "$WINDOW_ID" -event keyboard >"$WORK/desktop-keys.txt" 2>&1 &
STARTED+=("$!")
desktop_keys() { grep -c '^KeyPress' "$WORK/desktop-keys.txt" || true; }

# logind's stand-in locks as lockers that listen to it do, slowly: i3lock up a
# second after the request, LockedHint set a moment later.
cat >"$WORK/lock.sh" <<SCRIPT
sleep 1
i3lock -n -c 2040a0 &
echo \$! >"$WORK/i3lock.pid"
sleep 0.5
gdbus call --system -d org.freedesktop.login1 -o /org/freedesktop/login1/session/auto \
  -m org.freedesktop.DBus.Properties.Set org.freedesktop.login1.Session LockedHint '<true>'
SCRIPT
chmod 644 "$WORK/lock.sh"
lock_method() {
  system_call org.freedesktop.DBus.Mock.AddMethod org.freedesktop.login1.Session Lock '' '' "$1" ||
    fail "the logind stand-in took no Lock method"
}
lock_method "import subprocess; subprocess.Popen(['sh', '$WORK/lock.sh'])"
: >"$WORK/i3lock.pid"
chmod 666 "$WORK/i3lock.pid"

# Screenshots, as fast as they come, until stopped.
mkdir "$WORK/shots"
shoot() {
  local n=0
  while [ ! -e "$WORK/shots/stop" ]; do
    # (Counted apart: a redirection's expansions happen in the child.)
    "$SCREEN_SHOT" >"$WORK/shots/$n.ppm" 2>/dev/null || true
    n=$((n + 1))
  done
}
# The screenshots that show any of the desktop's colour.
desktop_seen() {
  python3 - "$desktop" "$WORK"/shots/*.ppm <<'PY'
import sys
colour = bytes.fromhex(sys.argv[1])
for name in sys.argv[2:]:
    data = open(name, "rb").read()
    parts = data.split(b"\n", 3)
    if len(parts) < 4 or not parts[0].startswith(b"P6"):
        continue
    pixels = parts[3]
    if any(pixels[i:i + 3] == colour for i in range(0, len(pixels) - 2, 3)):
        print(name)
PY
}

start_launcher --after 2s --lock
wait_for_show 60 "first spell"
wait_for_frame "$SHOW_PID" "640x480+192+144" || fail "the show shows none of the first frames"
shoot &
shooter=$!
STARTED+=("$shooter")
sleep 0.5
from=$(now_us)
xdotool key space
xdotool type --delay 50 typed
wait_show_gone "$SHOW_PID" 10 "the returning key, with --lock"
taken=$((($(now_us) - from) / 1000))
touch "$WORK/shots/stop"
wait "$shooter" 2>/dev/null || true
locker=$(cat "$WORK/i3lock.pid")
[ -n "$locker" ] && kill -0 "$locker" || fail "no lock screen after the returning key"
shots=$(ls "$WORK"/shots/*.ppm | wc -l)
seen=$(desktop_seen)
[ -z "$seen" ] || fail "the desktop showed before the lock screen, in $(wc -l <<<"$seen") of $shots screenshots"
[ "$(desktop_keys)" -eq 0 ] || fail "$(desktop_keys) keys reached the desktop window"
echo "locked: the show gone $taken ms after the returning key, the desktop in none of $shots screenshots, no key on it"

# The lock up, the session locked: no show until it is unlocked and the user
# has been idle again.
no_show_for 4 || fail "a show started under the lock screen"
kill "$locker"
set_locked false

# Within the grace, no lock: the show ends at once.
end_launcher_by_sigterm
: >"$WORK/i3lock.pid"
start_launcher --after 2s --lock --lock-after 1h
xdotool key Return
wait_for_show 60 "with a grace of 1h"
sleep 1.5
xdotool key space
wait_show_gone "$SHOW_PID" 5 "within the grace"
[ ! -s "$WORK/i3lock.pid" ] || fail "a lock within the grace"
end_launcher_by_sigterm

# Nothing locks: the show ends after 5 s all the same, and says why.
lock_method ""
start_launcher --after 2s --lock
xdotool key Return
wait_for_show 60 "with no locker"
sleep 1.5
from=$(now_us)
xdotool key space
wait_show_gone "$SHOW_PID" 15 "with no locker"
taken=$((($(now_us) - from) / 1000))
[ "$taken" -ge 4000 ] || fail "with no locker the show ended after $taken ms, before the 5 s ($(cat "$WORK/launcher.err"))"
grep -v '^dbus-daemon' "$WORK/launcher.err" | grep -c . | grep -qx 2 ||
  fail "with no locker, the launcher said: $(cat "$WORK/launcher.err")"
grep -q '^noctiva2-idle: --lock: nothing in this session locks the screen when logind asks' \
  "$WORK/launcher.err" || fail "no advice on the missing locker: $(cat "$WORK/launcher.err")"
grep -q '^noctiva2-idle: no screen locker answered the request to lock the session' \
  "$WORK/launcher.err" || fail "no line on the unanswered lock: $(cat "$WORK/launcher.err")"
end_launcher_by_sigterm
echo "no locker: the show ended after $taken ms, with one line"

# GNOME blanking the screen before TIME: one line at start, and at --autostart.
IDLE_EXTRA_ENV=(XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=keyfile)
idle_env gsettings set org.gnome.desktop.session idle-delay 60 ||
  fail "gsettings could not set GNOME's idle delay"
start_launcher --after 2m
wait_until 30 launcher_ready || fail "the launcher did not start: $(cat "$WORK/launcher.err")"
grep -v '^dbus-daemon' "$WORK/launcher.err" >"$WORK/advice.err" || true
one_line "$WORK/advice.err" "^noctiva2-idle: GNOME blanks the screen after 1m, before the show's 2m: set Settings, Power, Screen Blank later than 2m" ||
  fail "GNOME's early blank: the launcher said $(cat "$WORK/launcher.err")"
end_launcher_by_sigterm
idle_env "$LAUNCHER" --autostart --after 2m >"$WORK/autostart.out" 2>"$WORK/autostart.err" ||
  fail "--autostart failed: $(cat "$WORK/autostart.err")"
one_line "$WORK/autostart.err" "^noctiva2-idle: GNOME blanks the screen after 1m" ||
  fail "GNOME's early blank at --autostart: $(cat "$WORK/autostart.err")"
echo PASS
