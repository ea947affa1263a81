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
  expect_first_frames "$case" "$pixels"
  cp "$WORK/shot.png" "$WORK/shot-$scale.png"
  end_saver_quietly "$case"
done
stop_compositor
echo PASS
