# The idle launcher on an X server, as an unprivileged user on a session bus of
# its own: no show before TIME, the show (the render tool's frames) after it; a
# key ends the show and the launcher goes on to the next spell. Each of these,
# taken while a show plays, holds every later show off until it ends: an
# inhibit through org.freedesktop.ScreenSaver, a client holding the server's
# saver suspended, the server's saver switched off, a session logind says is
# locked, a locker holding the keyboard (i3lock, which also ends the show it
# covers). logind asking lockers to lock ends the show. The server's saver
# time is the user's, but for the show's own time, and the user's changes are
# kept. SetActive and `xset s activate` start the show at once, SetActive(false)
# and `xset s reset` end it. A second launcher for the same display ends at
# once; SIGTERM ends launcher and show with status 0, the server's own saver
# time as it was; a lost display ends the launcher with one line and status 1.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/idle_lib.sh"
: "${SAVER_SUSPEND:?path to the suspending client, noctiva2-test-saver-suspend}"

start_xvfb 1024x768
start_logind_standin
load_frames 120
stage="640x480+384+144"
# The server's own saver time shorter than the launcher's: the launcher keeps
# it, and still waits its own TIME.
saver_time() { xset q | awk '/timeout:/ { print $2 }'; }
xset s 1
timeout_before=$(saver_time)
from=$(now_us)
xdotool mousemove 10 10
start_launcher --after 2s

# Nothing before the spell is over; input starts it afresh.
no_show_for 1.5 "$from" || fail "a show started within 1.5 s of the last input"
from=$(now_us)
xdotool mousemove 20 20
no_show_for 1.5 "$from" || fail "a show started within 1.5 s of the last input"
wait_for_show 60 "first spell"
first=$SHOW_PID
wait_for_frame "$SHOW_PID" "$stage" || fail "the launcher's show shows none of the first frames"
echo "first spell: the show (process $SHOW_PID) shows frame $MATCHED"

# While it plays, the server's blanking is held back by the longest saver time
# the server takes, not by a suspension, so DPMS keeps the user's times.
[ "$(saver_time)" = 32767 ] || fail "the server's saver time during the show: $(saver_time)"

# The launcher owns org.freedesktop.ScreenSaver here and says the show runs.
start_saver_client
saver_client active
[ "$CLIENT_ANSWER" = true ] || fail "GetActive while the show runs: $CLIENT_ANSWER"
saver_client idletime
[[ $CLIENT_ANSWER =~ ^[0-9]+$ ]] && [ "$CLIENT_ANSWER" -ge 2 ] ||
  fail "GetSessionIdleTime during the show: $CLIENT_ANSWER"

# A key ends the show; the launcher runs on and starts the next one.
key_to_show space
wait_show_gone "$first" 30 "after a key"
launcher_alive || fail "the launcher ended with the show"
saver_client active
[ "$CLIENT_ANSWER" = false ] || fail "GetActive after the show: $CLIENT_ANSWER"
[ "$(saver_time)" = "$timeout_before" ] || fail "the server's saver time after the show: $(saver_time)"

# Asked for on the bus or through the X server, the show comes at once and
# goes again (xdg-screensaver activate and reset do one or the other).
saver_client setactive true
wait_for_show 5 "SetActive(true)"
sleep 1.5
saver_client setactive false
wait_show_gone "$SHOW_PID" 10 "SetActive(false)"
xset s activate
wait_for_show 5 "xset s activate"
sleep 1.5
xset s reset
wait_show_gone "$SHOW_PID" 10 "xset s reset"
wait_for_show 60 "next spell"
[ "$SHOW_PID" != "$first" ] || fail "the same show twice"
wait_for_frame "$SHOW_PID" "$stage" || fail "the second show shows none of the first frames"

# An inhibit holds the next show off, and ends when the program that asked
# leaves the bus. Each inhibit is taken while a show plays, so that however
# slowly the test runs, no spell can end before it is in place.
saver_client inhibit
[[ $CLIENT_ANSWER =~ ^[0-9]+$ ]] || fail "Inhibit: $CLIENT_ANSWER"
key_to_show space
wait_show_gone "$SHOW_PID" 30 "second show, after a key"
no_show_for 6 || fail "a show started while a player inhibits the screen saver"
stop_saver_client
wait_for_show 30 "after the inhibiting program left the bus"
echo "inhibit: held off, show $SHOW_PID once the program left"

# Taken back with UnInhibit, likewise.
start_saver_client
saver_client inhibit
cookie=$CLIENT_ANSWER
key_to_show space
wait_show_gone "$SHOW_PID" 30 "after the inhibit, a key"
no_show_for 5 || fail "a show started while a player inhibits the screen saver"
saver_client uninhibit "$cookie"
wait_for_show 30 "after UnInhibit"
stop_saver_client

# A client holding the server's saver suspended holds the show off too.
mkfifo "$WORK/suspend.in"
env -i DISPLAY="$DISPLAY" "${as_idle_user[@]}" "$SAVER_SUSPEND" <"$WORK/suspend.in" \
  >"$WORK/suspend.out" 2>&1 &
suspend_pid=$!
STARTED+=("$suspend_pid")
exec {suspend_in}>"$WORK/suspend.in"
wait_until 30 grep -q ready "$WORK/suspend.out" ||
  fail "the suspending client did not start: $(cat "$WORK/suspend.out")"
key_to_show space
wait_show_gone "$SHOW_PID" 30 "after UnInhibit, a key"
no_show_for 6 || fail "a show started while the server's saver is suspended"
exec {suspend_in}>&-
wait "$suspend_pid" 2>/dev/null || true
wait_for_show 30 "after the suspension ended"
echo "suspension: held off, show $SHOW_PID once it ended"

# The server's saver switched off, likewise; the user's own time, set while
# the show plays, is theirs to keep.
xset s off
key_to_show space
wait_show_gone "$SHOW_PID" 30 "after the suspension, a key"
[ "$(saver_time)" = 0 ] || fail "xset s off during the show was undone: $(saver_time)"
no_show_for 6 || fail "a show started while the server's saver is off"
xset s "$timeout_before"
wait_for_show 30 "after the server's saver was on again"
echo "xset s off: held off, show $SHOW_PID once on again"

# A lock screen that ends the show: logind asking the session's lockers to
# lock, or one locked already; no show while it says so, though the user
# types at the lock screen; the next after a spell that follows the unlock.
system_call org.freedesktop.DBus.Mock.EmitSignal org.freedesktop.login1.Session Lock '' '[]' ||
  fail "the logind stand-in did not send Lock"
wait_show_gone "$SHOW_PID" 10 "after logind's Lock"
set_locked true
no_show_for 3 || fail "a show started while the session is locked"
xdotool key a
no_show_for 4 || fail "a show started while the session is locked"
set_locked false
xdotool key Return
wait_for_show 30 "after the session was unlocked"
set_locked true
wait_show_gone "$SHOW_PID" 10 "after the session was locked"
no_show_for 4 || fail "a show started while the session is locked"
set_locked false
xdotool key Return
wait_for_show 30 "after the session was unlocked again"
echo "locked session: show ended, held off, show $SHOW_PID once unlocked"

# A locker holding the keyboard, mapped over the show: the show ends at once
# and none comes while the locker is up, though the user types at it.
env -i DISPLAY="$DISPLAY" "${as_idle_user[@]}" i3lock -n -c 2040a0 >"$WORK/i3lock.out" 2>&1 &
locker=$!
STARTED+=("$locker")
wait_show_gone "$SHOW_PID" 10 "under i3lock"
xdotool key a
no_show_for 6 || fail "a show started while i3lock held the keyboard"
kill "$locker"
wait "$locker" 2>/dev/null || true
xdotool key Return
wait_for_show 30 "after i3lock ended"
echo "i3lock: show ended, held off, show $SHOW_PID once it ended"

# A second launcher for this display, however DISPLAY spells it, ends at once.
for display in "$DISPLAY" "unix$DISPLAY"; do
  status=0
  DISPLAY=$display idle_env timeout 30 "$LAUNCHER" --after 2s \
    </dev/null >"$WORK/second.out" 2>"$WORK/second.err" || status=$?
  [ "$status" -eq 0 ] || fail "second launcher on $display: status $status"
  one_line "$WORK/second.err" '^noctiva2-idle: a launcher already runs' ||
    fail "second launcher on $display said: $(cat "$WORK/second.err")"
done
kill -0 "$SHOW_PID" || fail "the show ended when a second launcher started"

# SIGTERM ends the show and the launcher, with status 0.
end_launcher_by_sigterm
[ "$(saver_time)" = "$timeout_before" ] ||
  fail "the server's saver time is not put back: $(xset q | grep timeout)"
grep -v '^dbus-daemon' "$WORK/launcher.err" | grep . && fail "the launcher wrote the lines above"

# A lost display ends the launcher with one line and status 1.
xset s 600
start_launcher --after 5m
wait_until 30 launcher_ready || fail "the launcher did not start: $(cat "$WORK/launcher.err")"
[ "$(saver_time)" = 600 ] || fail "the launcher changed the server's saver time: $(saver_time)"
stop_xvfb
wait_until 30 eval '! kill -0 "$LAUNCHER_PID" 2>/dev/null' || fail "lost display: the launcher runs on"
status=0
wait "$LAUNCHER_SESSION_PID" || status=$?
[ "$status" -eq 1 ] || fail "lost display: status $status"
grep -v '^dbus-daemon' "$WORK/launcher.err" >"$WORK/lost.err" || true
one_line "$WORK/lost.err" '^noctiva2-idle: lost the X display$' ||
  fail "lost display said: $(cat "$WORK/launcher.err")"
echo PASS
