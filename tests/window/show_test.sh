# The show on the desktop: a borderless full-screen window "BackGround" with its
# own icon and the pointer hidden, black everywhere but the stage at the right edge, and on the stage
# exactly what the headless renderer draws for one of the show's first frames.
source "$(dirname "$0")/lib.sh"
: "${RENDER:?path to noctiva2-render}"

load_frames 120

# The last case is a server that shares no memory with its clients (as over
# a network): the stage goes in the requests themselves.
cases=(1024x768 1920x1080 "1024x768 -extension MIT-SHM")
select_cases
for case in "${cases[@]}"; do
  read -r size options <<<"$case"
  width=${size%x*} height=${size#*x}
  start_xvfb "$size" $options
  start_saver /s
  wait_until 60 has_focus BackGround || fail "$size: no focused window BackGround"
  id=$(window_id BackGround)

  geometry=$(xwininfo -id "$id")
  grep -q "Absolute upper-left X:  0$" <<<"$geometry" || fail "$size: window not at the left edge"
  grep -q "Absolute upper-left Y:  0$" <<<"$geometry" || fail "$size: window not at the top"
  grep -q "Width: $width$" <<<"$geometry" || fail "$size: window width is not the screen's"
  grep -q "Height: $height$" <<<"$geometry" || fail "$size: window height is not the screen's"
  grep -q "Border width: 0$" <<<"$geometry" || fail "$size: window has a border"
  xprop -id "$id" _NET_WM_ICON | grep -q "Icon (32 x 32)" ||
    fail "$size: window has no 32 x 32 icon"

  wait_until 30 pointer_hidden || fail "$size: the pointer is visible during the show"

  # The stage at the right edge, centred vertically.
  stage_x=$((width - 640)) stage_y=$(((height - 480) / 2))
  wait_for_frame "$SAVER_PID" "640x480+$stage_x+$stage_y" ||
    fail "$size: the stage never showed one of the first 120 frames"
  matched=$MATCHED
  black_outside "$WORK/shot.png" "$stage_x" "$stage_y" 640 480 ||
    fail "$size: the screen is not black outside the stage (frame $matched)"
  echo "$case: stage shows frame $matched at $stage_x,$stage_y"

  xdotool key space
  expect_exit "$SAVER_PID" 30 "$size: key press"
  stop_xvfb
done
echo PASS
