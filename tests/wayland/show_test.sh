# The show on Wayland: on a headless sway (layer-shell) at two sizes and at
# scale 2, and on a headless cage (full-screen toplevel, no layer-shell): the
# output black everywhere but the stage, placed by the show's rule in the
# output's device pixels, and on the stage exactly what the renderer draws for
# one of the show's first frames; the pointer hidden; a key ends it.
source "$(dirname "$0")/lib.sh"
: "${RENDER:?path to noctiva2-render}"

load_frames 120

# compositor, output mode, sway's extra configuration, device pixels of the screen.
cases=(
  "sway 1024x768 - 1024x768"
  "sway 1920x1080 - 1920x1080"
  "sway 2048x1536 scale_2 2048x1536"
  "cage - - -"
)
select_cases
for case in "${cases[@]}"; do
  read -r compositor mode extra pixels <<<"$case"
  if [ "$compositor" = sway ]; then
    config=
    [ "$extra" = scale_2 ] && config="output HEADLESS-1 scale 2"
    start_sway "$mode" "$config"
  else
    start_cage
  fi
  start_saver /s
  if [ "$pixels" = - ]; then
    # cage's own output size, as grim sees it.
    wait_until 30 screenshot "$WORK/empty.png" || fail "$case: no screenshot"
    pixels=$(identify -format '%wx%h' "$WORK/empty.png")
  fi
  width=${pixels%x*} height=${pixels#*x}
  stage_x=$((width - 640)) stage_y=$(((height - 480) / 2))
  wait_for_frame "$SAVER_PID" "640x480+$stage_x+$stage_y" ||
    fail "$case: the stage never showed one of the first 120 frames ($(cat "$WORK/saver.err"))"
  matched=$MATCHED
  [ "$(identify -format '%wx%h' "$WORK/shot.png")" = "$pixels" ] ||
    fail "$case: the screenshot is not $pixels"
  black_outside "$WORK/shot.png" "$stage_x" "$stage_y" 640 480 ||
    fail "$case: the output is not black outside the stage (frame $matched)"
  cp "$WORK/shot.png" "$WORK/shot-$compositor-$mode.png"
  echo "$case: stage shows frame $matched at $stage_x,$stage_y"

  # The pointer, drawn into the screenshot where the compositor shows one,
  # is nowhere: over the black, the shot with the pointer stays black.
  if [ "$compositor" = sway ]; then
    swaymsg seat seat0 cursor set 100 100 >/dev/null
    sleep 0.3
    kill -STOP "$SAVER_PID"
    grim -c "$WORK/cursor.png"
    kill -CONT "$SAVER_PID"
    black_outside "$WORK/cursor.png" "$stage_x" "$stage_y" 640 480 ||
      fail "$case: the pointer shows over the show"
    swaymsg seat seat0 cursor set 100 100 >/dev/null
  fi

  if [ "$compositor" = sway ]; then
    wtype -s 300 a
    expect_exit "$SAVER_PID" 30 "$case: key press"
  else
    # cage offers no virtual keyboard: the ending signal instead.
    kill -TERM "$SAVER_PID"
    expect_exit "$SAVER_PID" 30 "$case: SIGTERM"
  fi
  [ -s "$WORK/saver.err" ] && fail "$case: the saver wrote $(cat "$WORK/saver.err")"
done
stop_compositor
echo PASS
