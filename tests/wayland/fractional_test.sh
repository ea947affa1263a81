# The show on a headless sway at fractional scales, 150 %, 125 % and 175 %
# (where the stage starts on no whole surface unit either way): sway 1.7
# offers no fractional-scale protocol, so the saver measures the output's
# scale from its mode and its logical size. The stage is 640x480 device
# pixels, exactly what the renderer draws for one of the show's first frames,
# at the show's placement in device pixels; the output black everywhere else.
source "$(dirname "$0")/lib.sh"
: "${RENDER:?path to noctiva2-render}"

load_frames 120

# Output mode (device pixels) and scale.
cases=(
  "1920x1080 1.5"
  "1600x1000 1.25"
  "1792x1344 1.75"
)
for case in "${cases[@]}"; do
  read -r pixels scale <<<"$case"
  start_sway "$pixels" "output HEADLESS-1 scale $scale"
  start_saver /s
  width=${pixels%x*} height=${pixels#*x}
  # The show's first scene plays against the right edge.
  stage_x=$((width - 640)) stage_y=$(((height - 480) / 2))
  wait_for_frame "$SAVER_PID" "640x480+$stage_x+$stage_y" ||
    fail "$case: the stage never showed one of the first 120 frames one to one ($(cat "$WORK/saver.err"))"
  [ "$(identify -format '%wx%h' "$WORK/shot.png")" = "$pixels" ] ||
    fail "$case: the screenshot is not $pixels"
  black_outside "$WORK/shot.png" "$stage_x" "$stage_y" 640 480 ||
    fail "$case: the output is not black outside the stage (frame $MATCHED)"
  cp "$WORK/shot.png" "$WORK/shot-$scale.png"
  echo "$case: stage shows frame $MATCHED at $stage_x,$stage_y"
  kill -TERM "$SAVER_PID"
  expect_exit "$SAVER_PID" 30 "$case: SIGTERM"
  [ -s "$WORK/saver.err" ] && fail "$case: the saver wrote $(cat "$WORK/saver.err")"
done
stop_compositor
echo PASS
