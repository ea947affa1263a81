# Noctiva2.SCR /s under Wine: a window "BackGround" over the whole screen with
# the pointer hidden and on its stage one of the show's first frames exactly as
# the headless renderer draws it; a second start, in either mode, ends at once
# while the show goes on; a key, a click and the third change of the pointer's
# position each end it, two changes do not.
source "$(dirname "$0")/lib.sh"
: "${RENDER:?path to noctiva2-render}"

load_frames 120

width=1024 height=768
start_xvfb "${width}x${height}"
make_prefix

# The show, and a second start beside it.
start_saver /s
wait_for_window BackGround
id=$(window_id BackGround)
geometry=$(xwininfo -id "$id")
for line in "Absolute upper-left X:  0" "Absolute upper-left Y:  0" "Width: $width" \
  "Height: $height" "Border width: 0"; do
  grep -q "^ *$line$" <<<"$geometry" || fail "window geometry: no '$line'"
done
has_icon BackGround bgform.bmp || fail "the window's icon is not the face of bgform.bmp"
wait_until 30 pointer_hidden || fail "the pointer is visible during the show"

# The stage at the right edge, centred vertically. A shot taken between the
# blanking and the present of one tick matches no frame, so try again.
stage="640x480+$((width - 640))+$(((height - 480) / 2))"
matched=
deadline=$((SECONDS + 60))
while [ -z "$matched" ] && [ "$SECONDS" -lt "$deadline" ]; do
  screenshot "$WORK/shot.png"
  matched=${frame_of[$(region_hash "$WORK/shot.png" "$stage")]:-}
done
[ -n "$matched" ] || fail "the stage never showed one of the first 120 frames"
echo "stage shows frame $matched at $stage"

for mode in /s /c; do
  status=$(run_saver_within 20000 "$mode")
  [ "$status" -eq 0 ] || fail "a second start with $mode did not end at once (status $status)"
done
[ "$(window_id BackGround)" = "$id" ] || fail "the show's window went away"
expect_running "$SAVER_PID" "second start"
has_window "Noctivaスクリーンセーバー" && fail "a second start opened the dialog"
screenshot "$WORK/before.png"
wait_until 30 eval '[ "$(screenshot "$WORK/after.png"; region_hash "$WORK/after.png" "$stage")" != "$(region_hash "$WORK/before.png" "$stage")" ]' ||
  fail "the show stopped after a second start"

xdotool key space
expect_exit "$SAVER_PID" 30 "key press"
pointer_hidden && fail "the pointer is still hidden after the show"

# A click ends the show.
start_saver /s
wait_for_window BackGround
xdotool click 1
expect_exit "$SAVER_PID" 30 "click"

# From the top-left corner, where the first report of the pointer does not
# count, two changes of position leave the show running and the third ends it.
xdotool mousemove 0 0
start_saver /s
wait_for_window BackGround
sleep 1
for step in 1 2; do
  xdotool mousemove $((step * 40)) $((step * 30))
  sleep 1
  expect_running "$SAVER_PID" "pointer change $step"
done
xdotool mousemove 200 150
expect_exit "$SAVER_PID" 30 "third pointer change"

# Away from the corner, the report the window system sends when the window
# appears counts as a change, and one move makes the second: still running.
xdotool mousemove 500 400
start_saver /s
wait_for_window BackGround
sleep 1
expect_running "$SAVER_PID" "the window appearing under the pointer"
xdotool mousemove 520 420
sleep 1
expect_running "$SAVER_PID" "the first move after the window appeared"
xdotool mousemove 540 440
expect_exit "$SAVER_PID" 30 "second move after the window appeared"
echo PASS
