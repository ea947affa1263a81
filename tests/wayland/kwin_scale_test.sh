# The show on a headless KWin, which offers the fractional-scale protocol, at
# 150 %, 125 % and (as every whole scale) 200 %: in KWin's screenshot at the
# output's native resolution the stage is exactly what the renderer draws for
# one of the show's first frames, at the show's placement in device pixels;
# the output black everywhere else.
source "$(dirname "$0")/lib.sh"
: "${RENDER:?path to noctiva2-render}"

# The screenshots of the frame waits: KWin's first output.
screenshot() { kwin_shot Virtual-0 "$1"; }

load_frames 120

# Logical size, scale, device pixels.
cases=(
  "1024x768 1.5 1536x1152"
  "1024x768 1.25 1280x960"
  "1024x768 2 2048x1536"
)
for case in "${cases[@]}"; do
  read -r size scale pixels <<<"$case"
  start_kwin "$size" "$scale"
  wait_until 60 screenshot "$WORK/empty.png" ||
    fail "$case: no screenshot from KWin: $(cat "$WORK/kwin_shot.err")"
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
  # KWin's headless seat has no keyboard to type on: the ending signal.
  kill -TERM "$SAVER_PID"
  expect_exit "$SAVER_PID" 30 "$case: SIGTERM"
  [ -s "$WORK/saver.err" ] && fail "$case: the saver wrote $(cat "$WORK/saver.err")"
done
stop_compositor
echo PASS
