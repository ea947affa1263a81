# Which display the saver takes, and one show per compositor:
# - a compositor that WAYLAND_DISPLAY names and that answers takes the show,
#   even with an X server at hand; a name nobody answers at leaves it to X11;
#   neither reachable: one line and status 1; any other command line ends at
#   once and silently, whatever the environment;
# - while a show runs, a second saver on the same compositor, however
#   WAYLAND_DISPLAY spells its socket, ends at once with status 0, and the
#   running show goes on; a show killed outright does not block the next one.
source "$(dirname "$0")/lib.sh"

stage_shown() {
  screenshot "$WORK/up.png" && black_outside "$WORK/up.png" 384 144 640 480 &&
    ! all_black "$WORK/up.png"
}

start_sway 1024x768
start_xvfb 800x600

# Both reachable: Wayland.
start_saver /s
wait_until 60 stage_shown || fail "no show on the compositor ($(cat "$WORK/saver.err"))"
has_window BackGround && fail "the show opened an X window beside the compositor"
first=$SAVER_PID

# One show per compositor, however it is named.
socket=$WAYLAND_DISPLAY
ln -s "$XDG_RUNTIME_DIR/$socket" "$WORK/link-to-socket"
for name in "$socket" "$XDG_RUNTIME_DIR/$socket" "$XDG_RUNTIME_DIR//$socket" "$WORK/link-to-socket"; do
  for args in /s /S /c; do
    status=0
    WAYLAND_DISPLAY=$name timeout 30 "$SAVER" "$args" </dev/null >"$WORK/second.out" \
      2>"$WORK/second.err" || status=$?
    what="second saver '$args' on $name"
    [ "$status" -eq 0 ] || fail "$what: exit status $status"
    [ -s "$WORK/second.err" ] && fail "$what wrote $(cat "$WORK/second.err")"
    is_gone "$first" && fail "the running show ended when $what started"
  done
done
has_window BackGround && fail "a second saver opened an X window"

# The running show still draws: its stage changes from one screenshot to the next.
screenshot "$WORK/before.png"
changed() {
  screenshot "$WORK/after.png"
  [ "$(region_hash "$WORK/before.png" 640x480+384+144)" != \
    "$(region_hash "$WORK/after.png" 640x480+384+144)" ]
}
wait_until 60 changed || fail "the running show stopped drawing"

# A show killed outright does not block the next one.
kill -KILL "$first"
wait "$first" 2>/dev/null || true
start_saver /s
wait_until 60 stage_shown || fail "no show after the first one was killed"
kill -TERM "$SAVER_PID"
expect_exit "$SAVER_PID" 30 "show after a killed one"

# Any other command line: nothing opened, nothing said, status 0.
# Each case is the argument list, words split at "|".
for case in "" "/x" "/s|/c" "/s " "-s" "/c|/c"; do
  IFS='|' read -r -a args <<<"$case"
  status=0
  timeout 30 "$SAVER" "${args[@]}" </dev/null >"$WORK/other.out" 2>"$WORK/other.err" || status=$?
  [ "$status" -eq 0 ] && [ ! -s "$WORK/other.err" ] ||
    fail "command line '$case': status $status, said $(cat "$WORK/other.err")"
done

# A name nobody answers at: the X server takes the show.
WAYLAND_DISPLAY=wayland-nobody start_saver /s
wait_until 60 has_window BackGround ||
  fail "no X window with no compositor answering ($(cat "$WORK/saver.err"))"
kill -TERM "$SAVER_PID"
expect_exit "$SAVER_PID" 30 "show on X11"

# Neither reachable: one line, status 1, for the show and the dialog.
stop_xvfb
for args in /s /c; do
  status=0
  WAYLAND_DISPLAY=wayland-nobody timeout 30 "$SAVER" "$args" </dev/null >"$WORK/none.out" \
    2>"$WORK/none.err" || status=$?
  [ "$status" -eq 1 ] || fail "$args with no display: status $status"
  one_line "$WORK/none.err" \
    "^noctiva2: no Wayland compositor answers at wayland-nobody .*, and cannot open the X display" ||
    fail "$args with no display: said $(cat "$WORK/none.err")"
done
stop_compositor
echo PASS
