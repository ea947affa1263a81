# The idle launcher on a headless sway, through the compositor's idle
# notifications, as the compositor's user: no show before TIME, the show (the
# render tool's frames, one to one) after it; a key ends the show and the
# launcher goes on to the next spell; a window with an idle inhibitor, opened
# while a show plays, holds every later show off until it closes (the
# compositor's notification is made anew after each show); a lock screen over a
# show ends it, and no show comes until the user is back. Activity comes from input devices (a virtual keyboard
# and the virtual pointer), as sway counts it. SIGTERM, SIGINT and SIGHUP end
# it with status 0, a second launcher ends at once, a lost compositor is one
# line and status 1.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../window/idle_lib.sh"
: "${IDLE_INHIBITOR:?path to noctiva2-test-idle-inhibitor}"

load_frames 120
start_sway 1024x768
wheel() { echo wheel >&"$POINTER_IN"; }
from=$(now_us)
wheel
start_launcher --after 2s

no_show_for 1.5 "$from" || fail "a show started within 1.5 s of the last input"
from=$(now_us)
wheel
no_show_for 1.5 "$from" || fail "a show started within 1.5 s of the last input"
wait_for_show 60 "first spell"
first=$SHOW_PID
SAVER_PID=$SHOW_PID expect_first_frames "first spell" 1024x768

wtype -s 300 a
wait_show_gone "$first" 30 "after a key"
launcher_alive || fail "the launcher ended with the show"
wait_for_show 60 "next spell"
[ "$SHOW_PID" != "$first" ] || fail "the same show twice"
SAVER_PID=$SHOW_PID expect_first_frames "next spell" 1024x768

# A window asking the compositor not to go idle, opened while a show plays (a
# video started under it), holds every later show off while shown.
mkfifo "$WORK/inhibitor.in"
env -i XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" WAYLAND_DISPLAY="$WAYLAND_DISPLAY" \
  "${as_idle_user[@]}" "$IDLE_INHIBITOR" <"$WORK/inhibitor.in" >"$WORK/inhibitor.out" 2>&1 &
inhibitor_pid=$!
STARTED+=("$inhibitor_pid")
exec {inhibitor_in}>"$WORK/inhibitor.in"
wait_until 30 grep -q ready "$WORK/inhibitor.out" ||
  fail "the inhibiting window did not open: $(cat "$WORK/inhibitor.out")"
wtype -s 300 a
wait_show_gone "$SHOW_PID" 30 "next spell, after a key"
no_show_for 6 || fail "a show started while a window inhibits idleness"
wtype -s 300 a
no_show_for 4 || fail "a show started while a window inhibits idleness"
exec {inhibitor_in}>&-
wait "$inhibitor_pid" 2>/dev/null || true
wait_for_show 30 "after the inhibiting window closed"
echo "idle inhibitor: held off, show $SHOW_PID once the window closed"

# A lock screen over the show: the show gives way, and no other comes while
# the lock stays up, spell after spell; once unlocked, the next input starts
# the next spell.
start_lock
wait_until 30 is_gone "$SHOW_PID" || fail "lock screen over the show: the show runs on"
launcher_alive || fail "the launcher ended with the show that gave way"
no_show_for 7 || fail "a show started while the lock screen is up"
stop_lock
no_show_for 3 || fail "a show started after unlocking, before any input"
wheel
wait_for_show 30 "after unlocking and input"
echo "lock screen: the show gave way, none under the lock, show $SHOW_PID after the user came back"

end_launcher_by_sigterm

# SIGINT and SIGHUP end it with status 0 too; a second launcher for the same
# compositor ends at once with one line; a lost compositor ends it with one
# line and status 1.
for signal in INT HUP; do
  start_launcher --after 1h
  wait_until 30 launcher_ready || fail "the launcher did not start: $(cat "$WORK/launcher.err")"
  status=0
  idle_env timeout 30 "$LAUNCHER" </dev/null >"$WORK/second.out" 2>"$WORK/second.err" || status=$?
  [ "$status" -eq 0 ] && one_line "$WORK/second.err" '^noctiva2-idle: a launcher already runs' ||
    fail "second launcher on sway: status $status, $(cat "$WORK/second.err")"
  kill "-$signal" "$LAUNCHER_PID"
  status=0
  wait "$LAUNCHER_SESSION_PID" || status=$?
  [ "$status" -eq 0 ] || fail "SIG$signal: status $status ($(cat "$WORK/launcher.err"))"
done
start_launcher --after 1h
wait_until 30 launcher_ready || fail "the launcher did not start: $(cat "$WORK/launcher.err")"
stop_compositor
wait_until 30 eval '! kill -0 "$LAUNCHER_PID" 2>/dev/null' || fail "lost compositor: the launcher runs on"
status=0
wait "$LAUNCHER_SESSION_PID" || status=$?
[ "$status" -eq 1 ] || fail "lost compositor: status $status"
one_line "$WORK/launcher.err" '^noctiva2-idle: lost the Wayland compositor$' ||
  fail "lost compositor said: $(cat "$WORK/launcher.err")"
echo PASS
