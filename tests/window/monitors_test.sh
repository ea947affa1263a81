# Two monitors side by side on one screen: the show's window covers both and
# blanks both; the stage is placed on the primary monitor (the first the
# server lists when it marks none), by the same rule as on one screen.
source "$(dirname "$0")/lib.sh"
: "${RENDER:?path to noctiva2-render}"

load_frames 120
start_xvfb 2944x1080
# Listed first but lying to the right: the stage must follow the monitor, not the screen.
xrandr --setmonitor right 1024/271x768/203+1920+0 none >/dev/null
xrandr --setmonitor left 1920/508x1080/286+0+0 none >/dev/null
listed=$(xrandr --listmonitors | sed -n 's/^ *[0-9]*: [+]*//p')
primary=$(grep '^\*' <<<"$listed" || head -n 1 <<<"$listed")
read -r width height x y < <(sed -E 's#^[^ ]* ([0-9]+)/[0-9]+x([0-9]+)/[0-9]+\+([0-9]+)\+([0-9]+).*#\1 \2 \3 \4#' <<<"$primary")
[ -n "$y" ] || fail "no monitor listed: $listed"

xdotool mousemove 0 0
start_saver /s
wait_until 60 has_focus BackGround || fail "no focused window BackGround"
geometry=$(xwininfo -id "$(window_id BackGround)")
grep -q "Width: 2944$" <<<"$geometry" || fail "the window does not cover both monitors"
grep -q "Height: 1080$" <<<"$geometry" || fail "the window does not cover both monitors"

# At the right edge of the primary monitor, centred on its height.
stage_x=$((x + width - 640)) stage_y=$((y + (height - 480) / 2))
wait_for_frame "$SAVER_PID" "640x480+$stage_x+$stage_y" ||
  fail "the stage never showed one of the first frames at $stage_x,$stage_y"
black_outside "$WORK/shot.png" "$stage_x" "$stage_y" 640 480 ||
  fail "the monitors are not black outside the stage"
echo "stage shows frame $MATCHED at $stage_x,$stage_y on ${primary%% *}"
xdotool key space
expect_exit "$SAVER_PID" 30 "key press"
echo PASS
