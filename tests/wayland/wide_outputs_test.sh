# Wide outputs on sway's software renderer (pixman, as in virtual machines and
# remote sessions): at 2560x1440 and 3840x2160, at scale 1 and then at scale 2
# set while the show runs, every pixel of the output beside the stage is black
# (the covers' black is a small buffer stretched, and a stretch past the
# renderer's precision left a stripe of the desktop at the right edge).
source "$(dirname "$0")/lib.sh"
: "${RENDER:?path to noctiva2-render}"

load_frames 120

# A grey desktop (swaybg) under the covers, so that any pixel they miss shows.
for size in 2560x1440 3840x2160; do
  start_sway "$size"
  swaybg -o '*' -c '#808080' >/dev/null 2>&1 &
  STARTED+=($!)
  desktop_grey() {
    screenshot "$WORK/desktop.png" && [ "$(convert "$WORK/desktop.png" -format '%[fx:mean > 0.4]' info:)" = 1 ]
  }
  wait_until 60 desktop_grey || fail "$size: sway shows no grey desktop"
  start_saver /s
  width=${size%x*} height=${size#*x}
  stage_x=$((width - 640)) stage_y=$(((height - 480) / 2))
  for scale in 1 2; do
    if [ "$scale" = 2 ]; then
      swaymsg output HEADLESS-1 scale 2 >/dev/null || fail "$size: sway took no scale 2"
    fi
    # Shots taken while the covers still follow the new scale may show the
    # desktop; the show is settled once the stage shows a frame whole.
    settled() {
      wait_for_frame "$SAVER_PID" "640x480+$stage_x+$stage_y" 1 5 &&
        black_outside "$WORK/shot.png" "$stage_x" "$stage_y" 640 480
    }
    wait_until 60 settled ||
      fail "$size scale $scale: not black beside the stage ($(cat "$WORK/saver.err"))"
    [ "$(identify -format '%wx%h' "$WORK/shot.png")" = "$size" ] ||
      fail "$size scale $scale: the screenshot is not $size"
    cp "$WORK/shot.png" "$WORK/shot-$size-$scale.png"
    echo "$size scale $scale: black beside the stage, which shows frame $MATCHED"
  done
  wtype -s 300 a
  expect_exit "$SAVER_PID" 30 "$size: key press"
  [ -s "$WORK/saver.err" ] && fail "$size: the saver wrote $(cat "$WORK/saver.err")"
done
stop_compositor
echo PASS
