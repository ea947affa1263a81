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
  expect_first_frames "$case" "$pixels"
  cp "$WORK/shot.png" "$WORK/shot-$scale.png"
  # KWin's headless seat has no keyboard to type on: the ending signal.
  end_saver_quietly "$case"
done
stop_compositor
echo PASS
