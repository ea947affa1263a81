# The display mode on the root window, as the screen-saver daemons start it
# with --root: the stage by the show's rule, enlarged by the largest whole
# factor that fits the screen, black around it; SIGTERM ends it as the daemons
# expect.
source "$(dirname "$0")/lib.sh"
: "${RENDER:?path to noctiva2-render}" "${HACK:?path to noctiva2-hack}"

load_frames 120
# Screen, where the stage shows, its enlargement. The first frames place the
# stage at the right edge, centred vertically.
for case in "1024x768 640x480+384+144 1" "1300x1000 1280x960+20+20 2"; do
  read -r size region scale <<<"$case"
  start_xvfb "$size"
  start_hack --root
  wait_for_frame "$SAVER_PID" "$region" "$scale" ||
    fail "$size: the stage never showed one of the first frames at $region ($(cat "$WORK/saver.err"))"
  read -r w h x y < <(tr 'x+' '  ' <<<"$region")
  black_outside "$WORK/shot.png" "$x" "$y" "$w" "$h" || fail "$size: the root window is not black outside the stage"
  echo "$size: frame $MATCHED at $region"
  kill -TERM "$SAVER_PID"
  expect_exit "$SAVER_PID" 30 "$size: SIGTERM" "$KILLED_BY_TERM"
  [ -s "$WORK/saver.err" ] && fail "$size: the display mode wrote $(cat "$WORK/saver.err")"
  stop_xvfb
done
echo PASS
