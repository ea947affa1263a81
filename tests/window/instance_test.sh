# One show at a time: while one runs, a second saver process (show or dialog)
# on the same X server, however DISPLAY names it, ends at once without opening
# a window, and the running show goes on. A show
# that died leaves nothing behind that would stop the next one.
source "$(dirname "$0")/lib.sh"

start_xvfb 1024x768
xdotool mousemove 0 0
start_saver /s
first=$SAVER_PID
wait_until 60 has_window BackGround || fail "no window BackGround"
windows=$(top_level_count)

# The same server under every spelling of its name is the same display.
number=${DISPLAY#:}
for display in ":$number" "unix:$number" ":0$number" ":$number.0" "unix:$number.0"; do
  for args in /s /S /c; do
    status=0
    DISPLAY=$display timeout 30 "$SAVER" "$args" </dev/null >/dev/null 2>&1 || status=$?
    what="second saver '$args' on $display"
    [ "$status" -eq 0 ] || fail "$what: exit status $status"
    [ "$(top_level_count)" -eq "$windows" ] || fail "$what left a window"
    is_gone "$first" && fail "the running show ended when $what started"
  done
done

# The running show still draws: its stage changes from one screenshot to the next.
stage="640x480+384+144"
screenshot "$WORK/before.png"
changed() {
  screenshot "$WORK/after.png"
  [ "$(region_hash "$WORK/before.png" "$stage")" != "$(region_hash "$WORK/after.png" "$stage")" ]
}
wait_until 60 changed || fail "the running show stopped drawing"

# A show killed outright does not block the next one.
kill -KILL "$first"
wait "$first" 2>/dev/null || true
wait_until 30 eval '! has_window BackGround' || fail "the killed show's window stayed"
start_saver /s
wait_until 60 has_focus BackGround || fail "no show after the first one was killed"
xdotool key space
expect_exit "$SAVER_PID" 30 "show after a killed one"
echo PASS
