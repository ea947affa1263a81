# The settings window, noctiva2-settings, on a desktop of its own (an X server
# with no window manager, or a headless sway), as its user meets it: through
# the accessibility tree (AT-SPI) that screen readers use, and the keyboard.
# Every control has a name and Tab reaches it; the preview plays the render
# tool's show at the monitor's size, drawn smaller, and stops while the window
# is hidden (on sway, on another workspace); "Start when idle" writes
# the autostart entry and starts exactly one launcher, outside the window;
# another time, the lock and its grace reach the running launcher at once;
# a window opened again shows what was set, and what the command line set;
# off ends the launcher and removes the entry.
#   bash settings_test.sh SAVER RENDER POINTER x11|sway
DESKTOP=${4:?x11 or sway}
source "$(dirname "$0")/../wayland/lib.sh"
source "$(dirname "$0")/../window/idle_lib.sh"
SETTINGS=$(dirname "$SAVER")/noctiva2-settings
[ -x "$SETTINGS" ] || fail "no noctiva2-settings beside $SAVER"
DRIVER=$(dirname "$0")/settings_driver.py
SCREEN=1280x720
SETTINGS_PID=

case $DESKTOP in
  x11)
    start_xvfb "$SCREEN"
    IDLE_EXTRA_ENV=(GDK_BACKEND=x11 "KEYS=xdotool key")
    shot() { "$SCREEN_SHOT" | convert ppm:- "png:$1"; }
    ;;
  sway)
    start_sway "$SCREEN"
    IDLE_EXTRA_ENV=(GDK_BACKEND=wayland "KEYS=wtype -k")
    shot() { screenshot "$1"; }
    ;;
  *) fail "no such desktop: $DESKTOP" ;;
esac
idle_folders
# What the window said (its failures also go to its standard error).
fail() {
  echo "FAIL: $*" >&2
  [ ! -s "$WORK/settings.err" ] || sed 's/^/  window: /' "$WORK/settings.err" >&2
  exit 1
}
ENTRY=$WORK/idle-home/.config/autostart/noctiva2-idle.desktop

# Runs a program as the launcher's user in the background, by itself rather
# than under a shell of the test's; sets STARTED_PID to its process.
start_as_user() {
  rm -f "$WORK/started.pid"
  touch "$WORK/started.pid"
  chmod 666 "$WORK/started.pid"
  idle_env bash -c 'echo $$ >"$0"; exec "$@"' "$WORK/started.pid" "$@" &
  wait_until 30 eval '[ -s "$WORK/started.pid" ]' || fail "$1 did not start"
  STARTED_PID=$(cat "$WORK/started.pid")
  STARTED+=("$STARTED_PID")
}

# What this test's session started as the launcher's user (the accessibility
# bus the window asked for, launchers), found by its runtime folder and
# ended by process id.
end_session() {
  local pid
  for pid in $(pgrep -u "$IDLE_USER" || true); do
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" &&
      kill "$pid" 2>/dev/null || true
  done
}
trap 'end_session; cleanup' EXIT

if [ "$DESKTOP" = sway ]; then
  # A keyboard for the seat for as long as the test runs (a virtual one that
  # only waits): without one no window is active and nothing has the focus,
  # and each key typed through a keyboard of its own would come and go with it.
  start_as_user wtype -s 3600000 </dev/null >/dev/null 2>&1
fi

# The session bus the window, its accessibility bus and the launchers share.
: >"$WORK/bus.address"
chmod 666 "$WORK/bus.address"
start_as_user dbus-daemon --session --nofork --print-address=1 </dev/null >"$WORK/bus.address"
wait_until 30 grep -q '^unix:' "$WORK/bus.address" || fail "no session bus: $(cat "$WORK/bus.address")"
IDLE_BUS=$(head -n 1 "$WORK/bus.address")

driver() { idle_env /usr/bin/python3 "$DRIVER" "$@" 2>>"$WORK/driver.err"; }

open_settings() {
  start_as_user env "$@" "$SETTINGS" </dev/null >"$WORK/settings.out" 2>"$WORK/settings.err"
  SETTINGS_PID=$STARTED_PID
  driver wait || fail "the window did not open: $(tail -n 3 "$WORK/driver.err") $(cat "$WORK/settings.err")"
  if [ "$DESKTOP" = x11 ]; then
    # No window manager gives it the keyboard.
    xdotool search --sync --onlyvisible --name '^Noctiva 2$' windowfocus
  fi
}
close_settings() {
  driver close || fail "the window did not close: $(tail -n 3 "$WORK/driver.err")"
  wait_until 30 is_gone "$SETTINGS_PID" || fail "the window closed, its program runs on"
}

# The launchers of this test's session (the user may run others elsewhere):
# "PID ARGUMENTS" a line.
launchers() {
  local pid
  for pid in $(pgrep -u "$IDLE_USER" -x noctiva2-idle); do
    tr '\0' '\n' 2>/dev/null <"/proc/$pid/environ" | grep -qx "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" ||
      continue
    [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" != Z ] || continue
    echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" | cut -d' ' -f2- | sed 's/ $//')"
  done
}
# True when exactly one launcher runs, with these arguments, and is not the
# window's child; sets ONE_LAUNCHER to its process.
one_launcher() {
  local found
  found=$(launchers)
  [ "$(wc -l <<<"$found")" -eq 1 ] && [ "${found#* }" = "$*" ] || return 1
  ONE_LAUNCHER=${found%% *}
  [ "$(awk '{print $4}' "/proc/$ONE_LAUNCHER/stat")" != "$SETTINGS_PID" ]
}
expect_launcher() {
  wait_until 30 one_launcher "$@" || fail "$what: launchers '$(launchers)', not one with '$*'"
  STARTED+=("$ONE_LAUNCHER")
  grep -qx "Exec=$(dirname "$SAVER")/noctiva2-idle $*" "$ENTRY" ||
    fail "$what: the autostart entry is not '$*': $(cat "$ENTRY")"
}
# (The expected state is a local: inside wait_until "$1" is its own argument.)
expect_state() {
  local state expected=$1
  wait_until 10 eval 'state=$(driver state); [ "$state" = "$expected" ]' ||
    fail "$what: the window shows '$state', not '$expected'"
}
choose() { driver choose "$1" "$2" || fail "$1: $(tail -n 1 "$WORK/driver.err")"; }
toggle() { driver toggle "$1" || fail "$1: $(tail -n 1 "$WORK/driver.err")"; }

what="a first start"
open_settings
controls=$(driver controls)
for control in "push button: About" "image: Preview of the show" "push button: Preview" \
  "check box: Start when idle" "combo box: Start the screen saver after" \
  "check box: Lock the screen when I come back" "combo box: Only after the show has played"; do
  grep -qxF "$control" <<<"$controls" || fail "no $control among the controls: $controls"
done
unnamed=$(grep -E ': *$' <<<"$controls" || true)
[ -z "$unnamed" ] || fail "controls without a name: $unnamed"
tabs=$(driver tabs)
for control in "push button: About" "push button: Preview" "check box: Start when idle" \
  "combo box: Start the screen saver after" "check box: Lock the screen when I come back"; do
  grep -qxF "$control" <<<"$tabs" || fail "Tab does not reach the $control: $tabs"
done
expect_state "Start when idle: off
Start the screen saver after: 10 minutes
Lock the screen when I come back: off
Only after the show has played: At once (unavailable)"
[ -z "$(launchers)" ] && [ ! -e "$ENTRY" ] || fail "$what: a launcher or an entry before any choice"
echo "controls named and reached by Tab"

# The preview: the render tool's show at the monitor's size, each screenshot
# taken with the window stopped so that it holds one whole tick.
"$RENDER" --screen "$SCREEN" --trace --png "$WORK/frames" >"$WORK/trace.txt" ||
  fail "the render tool failed"
read -r px py pw ph < <(driver preview) || fail "no preview: $(tail -n 1 "$WORK/driver.err")"
[ "$pw $ph" = "480 270" ] || fail "the preview is ${pw}x$ph, not the monitor's shape at 480 wide"
if [ "$DESKTOP" = x11 ]; then
  geometry=$(xdotool search --onlyvisible --name '^Noctiva 2$' getwindowgeometry --shell)
  wx=$(sed -n 's/^X=//p' <<<"$geometry")
  wy=$(sed -n 's/^Y=//p' <<<"$geometry")
else
  read -r wx wy < <(swaymsg -t get_tree | /usr/bin/python3 -c '
import json, sys
def find(node):
    if node.get("name") == "Noctiva 2" and node.get("pid"):
        return node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        found = find(child)
        if found:
            return found
node = find(json.load(sys.stdin))
print(node["rect"]["x"] + node["window_rect"]["x"], node["rect"]["y"] + node["window_rect"]["y"])')
fi
shots=()
for n in 1 2; do
  kill -STOP "$SETTINGS_PID"
  shot "$WORK/preview$n.png"
  kill -CONT "$SETTINGS_PID"
  read -r tick distance fx fy < <(/usr/bin/python3 "$(dirname "$0")/preview_frame.py" \
    "$WORK/preview$n.png" $((wx + px)) $((wy + py)) "$pw" "$ph" "$SCREEN" "$WORK/trace.txt" \
    "$WORK/frames")
  awk -v d="$distance" 'BEGIN { exit !(d < 2) }' ||
    fail "the preview shows no tick of the show (nearest: tick $tick, $distance levels away)"
  shots+=("$tick")
  sleep 2
done
[ "$(region_hash "$WORK/preview1.png" "${pw}x$ph+$fx+$fy")" != \
  "$(region_hash "$WORK/preview2.png" "${pw}x$ph+$fx+$fy")" ] || fail "the preview did not move in 2 s"
echo "preview: ticks ${shots[*]} of the show, as the render tool draws them"

if [ "$DESKTOP" = sway ]; then
  # On another workspace the window is not painted, and its show stops: the
  # program then spends next to nothing, against what it spends seen.
  cpu() { awk '{print $14 + $15}' "/proc/$SETTINGS_PID/stat"; }
  spent() {
    local from
    from=$(cpu)
    sleep 3
    echo $(($(cpu) - from))
  }
  seen=$(spent)
  swaymsg "move container to workspace 2" >/dev/null
  sleep 1
  hidden=$(spent)
  swaymsg "workspace 2" >/dev/null
  [ "$hidden" -le $((seen / 4)) ] ||
    fail "the hidden window spent $hidden clock ticks in 3 s, against $seen seen"
  echo "preview stopped while hidden: $hidden clock ticks in 3 s, against $seen seen"
fi

what="switched on"
toggle "Start when idle"
expect_launcher --after 10m
first=$ONE_LAUNCHER
what="a new time"
choose "Start the screen saver after" "1 minute"
expect_launcher --after 1m
[ "$ONE_LAUNCHER" != "$first" ] || fail "$what: the launcher was not started again"
what="the lock"
toggle "Lock the screen when I come back"
expect_launcher --after 1m --lock
choose "Only after the show has played" "30 seconds"
expect_launcher --after 1m --lock --lock-after 30s
echo "on: one launcher, $(launchers)"

what="opened again"
close_settings
one_launcher --after 1m --lock --lock-after 30s || fail "$what: the window took the launcher with it"
open_settings
expect_state "Start when idle: on
Start the screen saver after: 1 minute
Lock the screen when I come back: on
Only after the show has played: 30 seconds"

what="the command line"
# A launcher started by hand, at a time of its own, shows in the open window.
kill "$ONE_LAUNCHER"
wait_until 10 eval '[ -z "$(launchers)" ]' || fail "$what: the launcher did not end"
start_as_user "$LAUNCHER" --after 90s </dev/null >/dev/null 2>&1
expect_state "Start when idle: on
Start the screen saver after: 1 minute 30 seconds
Lock the screen when I come back: off
Only after the show has played: At once (unavailable)"
close_settings
kill "$(launchers | cut -d' ' -f1)"
idle_env "$LAUNCHER" --autostart --after 45m --lock >/dev/null 2>&1 || fail "$what: --autostart failed"
wait_until 10 eval '[ -z "$(launchers)" ]' || fail "$what: the launcher did not end"
# Its switches move 30 times slower, for longer than the window takes to look
# at the truth again: a switch still moving keeps going where it was sent.
open_settings GTK_SLOWDOWN=30
expect_state "Start when idle: on
Start the screen saver after: 45 minutes
Lock the screen when I come back: on
Only after the show has played: At once"
echo "the command line's settings shown"

what="switched off"
toggle "Start when idle"
wait_until 10 eval '[ -z "$(launchers)" ] && [ ! -e "$ENTRY" ]' ||
  fail "$what: launchers '$(launchers)', entry $(ls "$ENTRY" 2>&1)"
expect_state "Start when idle: off
Start the screen saver after: 45 minutes
Lock the screen when I come back: on
Only after the show has played: At once"
close_settings
end_session
stop_compositor
echo PASS
