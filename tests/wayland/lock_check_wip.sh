# WORK IN PROGRESS, not registered: on sway 1.7 the show gets the keyboard back at once
# (leave, then enter) when swaylock locks, so it does not end.
# The show under a lock screen on a headless sway: swaylock (on sway 1.7 a
# layer-shell surface with an input inhibitor) takes the keyboard, and the
# show ends as on a key; the lock shows its own colour, and once the lock is
# gone the desktop's background shows, not the show.
source "$(dirname "$0")/lib.sh"

BACKGROUND='#2050A0' LOCK='#33AA55'
start_sway 1024x768 "output HEADLESS-1 bg \"$BACKGROUND\" solid_color"
# True when the output is of this one colour (all but sway's pointer, which
# its screenshots draw in).
all_of() {
  screenshot "$WORK/all.png" &&
    convert "$WORK/all.png" -fill white -opaque "$1" -fill black +opaque white \
      -format '%[fx:mean > 0.995]' info: | grep -qx 1
}
wait_until 30 all_of "$BACKGROUND" || fail "sway's background is not $BACKGROUND"

# A keyboard on the seat before the show, as a user's: a virtual one that
# would type its key only after ten minutes.
wtype -s 600000 a &
KEYBOARD_PID=$!
STARTED+=("$KEYBOARD_PID")
wait_until 30 eval 'swaymsg -t get_inputs | grep -q "\"type\": \"keyboard\""' ||
  fail "no keyboard on the seat"

stage_shown() {
  screenshot "$WORK/up.png" && black_outside "$WORK/up.png" 384 144 640 480 &&
    ! all_black "$WORK/up.png"
}
start_saver /s
wait_until 60 stage_shown || fail "the show did not start ($(cat "$WORK/saver.err"))"
# It has the keyboard and plays on: nothing but the lock may end it.
sleep 1.5
is_gone "$SAVER_PID" && fail "the show ended before the lock"

swaylock -f -c "${LOCK#\#}" </dev/null >"$WORK/lock.log" 2>&1 ||
  fail "swaylock did not lock: $(cat "$WORK/lock.log")"
# swaylock -f goes on in a process of its own: the one on this test's compositor.
lock_pid() {
  local pid
  for pid in $(pgrep -x swaylock); do
    tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qx "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" &&
      echo "$pid"
  done
  return 0
}
LOCK_PID=$(lock_pid)
[ -n "$LOCK_PID" ] || fail "no swaylock process on the test's compositor"
STARTED+=("$LOCK_PID")
expect_exit "$SAVER_PID" 30 "lock"
[ -s "$WORK/saver.err" ] && fail "the saver wrote $(cat "$WORK/saver.err")"
echo "the lock ended the show"
wait_until 30 all_of "$LOCK" || fail "the lock's colour does not show"
cp "$WORK/all.png" "$WORK/locked.png"

kill "$LOCK_PID"
wait_until 30 is_gone "$LOCK_PID" || fail "swaylock did not end"
wait_until 30 all_of "$BACKGROUND" || fail "the desktop does not show after the lock"
echo "the lock showed $LOCK, then the desktop $BACKGROUND"
kill "$KEYBOARD_PID"
wait "$KEYBOARD_PID" 2>/dev/null || true
stop_compositor
echo PASS
