# The show on X servers of other depths than 24 bits. At 16 and 30 bits: the
# saver's stage, and the display mode's on the root window (enlarged twice) and
# in windows (as it is, and reduced), are the render tool's frames with every
# channel reduced to the screen's bits, black around them; the about dialog
# shows. A daemon's 32-bit window shows the stage, opaque. On an 8-bit
# pseudo-colour screen, the saver, the dialog and the display mode each answer
# with one line and status 1.
source "$(dirname "$0")/lib.sh"
: "${RENDER:?path to noctiva2-render}" "${HACK:?path to noctiva2-hack}"

load_frames 120
small_frames
title="Noctivaスクリーンセーバー"

for depth in 16 30; do
  start_xvfb "1300x1000x$depth"
  bits=$(channel_bits)
  index_frames $bits

  # The saver: the stage at the right edge, centred vertically.
  start_saver /s
  wait_until 60 has_focus BackGround || fail "$depth bits: no focused window BackGround"
  wait_for_frame "$SAVER_PID" 640x480+660+260 ||
    fail "$depth bits ($bits): the saver's stage never showed one of the first frames"
  black_outside "$WORK/shot.png" 660 260 640 480 || fail "$depth bits: not black outside the stage"
  echo "$depth bits ($bits): the saver shows frame $MATCHED"
  xdotool key space
  expect_exit "$SAVER_PID" 30 "$depth bits: key press"

  # The display mode on the root window, as a daemon starts it: enlarged twice.
  start_hack --root
  wait_for_frame "$SAVER_PID" 1280x960+20+20 2 ||
    fail "$depth bits: the display mode's stage never showed one of the first frames"
  black_outside "$WORK/shot.png" 20 20 1280 960 ||
    fail "$depth bits: the root window is not black outside the stage"
  echo "$depth bits: the display mode shows frame $MATCHED on the root window, enlarged"
  kill -TERM "$SAVER_PID"
  expect_exit "$SAVER_PID" 30 "$depth bits: --root, SIGTERM" "$KILLED_BY_TERM"

  # In a window of the screen's depth, as it is.
  open_window 1024 768
  start_hack --window-id "$WINDOW_ID"
  wait_for_frame "$SAVER_PID" 640x480+384+144 || fail "$depth bits: no stage in the window"
  convert "$WORK/shot.png" -crop 1024x768+0+0 +repage "$WORK/window.png"
  black_outside "$WORK/window.png" 384 144 640 480 ||
    fail "$depth bits: the window is not black outside the stage"
  echo "$depth bits: the display mode shows frame $MATCHED in a window"
  kill -TERM "$SAVER_PID"
  expect_exit "$SAVER_PID" 30 "$depth bits: window, SIGTERM" "$KILLED_BY_TERM"

  # Reduced into a window of an odd width, whose image rows are padded.
  open_window 725 407
  start_hack --window-id "$WINDOW_ID"
  # Within 6 grey levels of a frame on average (a 5-bit channel alone loses
  # 3.5), and nothing outside.
  wait_for_reduced_frame "$SAVER_PID" 725x407 543x407+91+0 6 ||
    fail "$depth bits: no reduced frame in the window (distance $DISTANCE)"
  echo "$depth bits: the reduced stage is $DISTANCE grey levels from a frame"
  kill -TERM "$SAVER_PID"
  expect_exit "$SAVER_PID" 30 "$depth bits: reduced, SIGTERM" "$KILLED_BY_TERM"
  close_window

  # The about dialog: black, with its text and button.
  start_saver /c
  wait_until 60 has_focus "$title" || fail "$depth bits: no focused dialog"
  screenshot "$WORK/dialog.png"
  convert "$WORK/dialog.png" -crop 303x199+76+260 +repage "$WORK/dialog-$depth.png"
  [ "$(convert "$WORK/dialog-$depth.png" -crop 1x1+2+2 -format '%[hex:p{0,0}]' info:)" = 000000 ] ||
    fail "$depth bits: the dialog's background is not black"
  colours=$(convert "$WORK/dialog-$depth.png" -format %k info:)
  [ "$colours" -gt 20 ] || fail "$depth bits: the dialog shows almost nothing ($colours colours)"
  xdotool key Return
  expect_exit "$SAVER_PID" 30 "$depth bits: dialog, Return"
  stop_xvfb
done

# A daemon's 32-bit window on a 24-bit screen: the stage as on any other, and
# every pixel drawn opaque.
start_xvfb 1024x768
index_frames 8 8 8
open_window 1024 768 32
start_hack --window-id "$WINDOW_ID"
wait_for_frame "$SAVER_PID" 640x480+384+144 || fail "32-bit window: no stage"
black_outside "$WORK/shot.png" 384 144 640 480 || fail "32-bit window: not black outside the stage"
for point in "10 10" "700 400" "1000 700"; do
  window_command pixel $point
  [ "${WINDOW_ANSWER:0:2}" = ff ] || fail "32-bit window: pixel $point is $WINDOW_ANSWER, not opaque"
done
echo "32-bit window: frame $MATCHED, opaque"
kill -TERM "$SAVER_PID"
expect_exit "$SAVER_PID" 30 "32-bit window: SIGTERM" "$KILLED_BY_TERM"
close_window

# No true colour for the screen's own windows: one line, status 1, no window.
start_xvfb 1024x768x8
for command in "$SAVER /s" "$SAVER /c" "$HACK --root" "$HACK --window"; do
  status=0
  timeout 30 $command </dev/null >"$WORK/out" 2>"$WORK/err" || status=$?
  [ "$status" -eq 1 ] || fail "8 bits, $command: exit status $status"
  one_line "$WORK/err" "^noctiva2(-hack)?: .*not true colour$" ||
    fail "8 bits, $command: said $(head -c 300 "$WORK/err")"
  [ -s "$WORK/out" ] && fail "8 bits, $command: wrote to standard output"
done
[ "$(top_level_count)" -eq 0 ] || fail "8 bits: a window was left on the screen"
echo PASS
