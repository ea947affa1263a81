# Noctiva2.SCR /s under Wine on an X server with several monitors (Xorg with
# the dummy driver, whose RandR outputs Wine takes as monitors): every monitor
# black, the stage on the primary exactly as the headless renderer draws it,
# the pointer hidden over each; a key, a click on the second monitor and the
# third change of the pointer's position over it each end the show and leave
# the grey root as it was. Layouts: two 1600 x 1200 monitors side by side; a
# 1024 x 768 monitor left of a 1600 x 1200 primary (at negative coordinates for
# Windows); and monitors changed during the show.
source "$(dirname "$0")/lib.sh"
: "${RENDER:?path to noctiva2-render}"

load_frames 120

source "$(dirname "$0")/dummy_xorg.sh"

# Starts the dummy Xorg in place of any server of the test (see
# dummy_xorg.sh); Wine reads the monitors when its server starts, so one that
# ran before is ended first.
#   start_xorg SIZE0 SIZE1 PLACE
start_xorg() {
  timeout 30 wineserver -k >/dev/null 2>&1 || true
  stop_xvfb
  start_dummy_xorg "$WORK" "$@" || {
    XVFB_PID=${XORG_PID:-}
    # Debian lets only root, or the user at the console, start Xorg.
    if [ "$(id -u)" -ne 0 ]; then
      echo "SKIP: Xorg with the dummy driver did not start for a user other than root"
      exit 77
    fi
    fail "no dummy Xorg"
  }
  XVFB_PID=$XORG_PID
}

# The monitor of this output as X places it, WxH+X+Y.
monitor_of() { xrandr --listmonitors | awk -v name="$1" '$NF == name { print $3 }' | sed 's|/[0-9]*||g'; }

# True when every pixel of the region of the image has the colour (R,G,B).
all_of_colour() {
  local colours
  colours=$(convert "$1" -crop "$2" +repage -unique-colors -depth 8 txt:- | grep '^[0-9]')
  [ "$(wc -l <<<"$colours")" -eq 1 ] && grep -q "($3)" <<<"$colours"
}

# The X libraries through which Wine's X11 driver reads the monitors (RandR,
# else Xinerama) and changes their modes (RandR), with their Debian packages.
# It loads them at run time and, finding none, takes the whole X screen for one
# monitor without a word.
monitor_libraries=("libXrandr.so.2 libxrandr2" "libXinerama.so.1 libxinerama1")

# Names those of them missing for the Wine that runs the build, as "; Wine's
# X11 driver finds no FILE (PACKAGE), ...", or nothing when none is.
missing_monitor_libraries() {
  local arch=i386 triplet=i386-linux-gnu entry file package missing=
  if [ "$(pe_machine "$SCR")" = 8664 ]; then arch=amd64 triplet=x86_64-linux-gnu; fi
  for entry in "${monitor_libraries[@]}"; do
    read -r file package <<<"$entry"
    [ -e "/usr/lib/$triplet/$file" ] || [ -e "/lib/$triplet/$file" ] ||
      missing+="${missing:+, }$file ($package:$arch)"
  done
  [ -z "$missing" ] || echo "; Wine's X11 driver finds no $missing (scripts/build-windows installs them)"
}

# Fails, naming the cause, when Wine sees fewer monitors than the X server has:
# the show would then cover them as one, with the stage at the whole screen's
# edge rather than on the primary.
#   check_wine_monitors WHAT
check_wine_monitors() {
  local what=$1 status=0 seen have
  timeout 60 wine "$BUILD/noctiva2-monitors.exe" >"$WORK/monitors.out" 2>&1 || status=$?
  tr -d '\r' <"$WORK/monitors.out" >"$WORK/monitors.txt"
  [ "$status" -eq 0 ] || fail "$what: monitors.exe: status $status $(cat "$WORK/monitors.txt")"
  seen=$(grep -c '^[0-9]' "$WORK/monitors.txt" || true)
  have=$(xrandr --listmonitors | awk 'NR == 1 { print $2 }')
  [ "$seen" -ge "$have" ] ||
    fail "$what: Wine sees $seen monitor(s) ($(paste -sd' ' "$WORK/monitors.txt")) where the" \
      "X server has $have$(missing_monitor_libraries)"
}

# The region (WxH+X+Y) of the stage on the primary monitor at WxH+X+Y, at the
# right edge and centred vertically as the show's first scenes place it.
stage_on() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$1"
  echo "640x480+$((x + w - 640))+$((y + (h - 480) / 2))"
}

# True when the shot is black on the second monitor and on the primary
# everywhere but the stage.
black_but_stage() {
  local shot=$1 primary=$2 second=$3 w h x y
  IFS='x+' read -r w h x y <<<"$primary"
  all_of_colour "$shot" "$second" 0,0,0 &&
    all_of_colour "$shot" "$((w - 640))x${h}+$x+$y" 0,0,0 &&
    all_of_colour "$shot" "640x$(((h - 480) / 2))+$((x + w - 640))+$y" 0,0,0 &&
    all_of_colour "$shot" "640x$(((h - 480) / 2))+$((x + w - 640))+$((y + (h + 480) / 2))" 0,0,0
}

# Waits until a screenshot shows every monitor black and the stage on the
# primary showing one of the renderer's first 120 frames (a shot taken between
# a tick's blanking and its present matches none, and a monitor just changed
# may not be painted yet).
#   wait_for_show WHAT
wait_for_show() {
  local what=$1 primary second stage matched= black= deadline=$((SECONDS + 60))
  primary=$(monitor_of DUMMY0)
  second=$(monitor_of DUMMY1)
  [ -n "$primary" ] && [ -n "$second" ] || fail "$what: no two monitors ($(xrandr --listmonitors))"
  stage=$(stage_on "$primary")
  until [ -n "$matched" ] && [ -n "$black" ]; do
    [ "$SECONDS" -lt "$deadline" ] || break
    screenshot "$WORK/shot.png"
    matched=${frame_of[$(region_hash "$WORK/shot.png" "$stage")]:-}
    black=
    black_but_stage "$WORK/shot.png" "$primary" "$second" && black=1
  done
  [ -n "$black" ] ||
    fail "$what: not every monitor is black around the stage (the primary at $primary, the other at $second)"
  [ -n "$matched" ] || fail "$what: the stage never showed one of the first 120 frames"
  echo "$what: every monitor black, the stage at $stage showing frame $matched"
}

# Shows the saver on the current layout and checks it: black everywhere, the
# stage's frame on the primary, the pointer hidden (over the second monitor).
check_show() {
  check_wine_monitors "$1"
  start_saver /s
  wait_for_window BackGround
  wait_for_show "$1"
  wait_until 30 pointer_hidden || fail "$1: the pointer is visible during the show"
}

# True when the whole root shows grey again.
root_grey() {
  screenshot "$WORK/after.png"
  all_of_colour "$WORK/after.png" "$(xdpyinfo | awk '/dimensions:/ { print $2 }')+0+0" 190,190,190
}

make_prefix

# Two monitors side by side: a key, then a click on the second monitor.
start_xorg 1600x1200 1600x1200 RightOf
xdotool mousemove 2400 600
check_show "two 1600 x 1200 monitors"
xdotool key space
expect_exit "$SAVER_PID" 30 "key press"
wait_until 10 root_grey || fail "key press: the root is not as it was"

start_saver /s
wait_for_window BackGround
xdotool mousemove 2400 600 click 1
expect_exit "$SAVER_PID" 30 "click on the second monitor"
wait_until 10 root_grey || fail "click on the second monitor: the root is not as it was"
pointer_hidden && fail "the pointer is still hidden after the show"

# From the primary's top-left corner, where the first report of the pointer
# does not count, two moves over the second monitor leave the show running
# and the third ends it.
xdotool mousemove 0 0
start_saver /s
wait_for_window BackGround
sleep 1
for step in 1 2; do
  xdotool mousemove $((1600 + step * 200)) $((step * 150))
  sleep 1
  expect_running "$SAVER_PID" "pointer change $step"
done
xdotool mousemove 2400 600
expect_exit "$SAVER_PID" 30 "third pointer change, over the second monitor"
wait_until 10 root_grey || fail "third pointer change: the root is not as it was"

# The monitors changed during the show, as a Windows program changes them:
# the other monitor smaller, then larger again (its new part must go black),
# then the primary smaller (the stage moves with it). The black follows at
# once, the stage follows the primary. (Wine passes a change made with xrandr
# on to its list of monitors, but tells no window of it.) Wine moves the
# pointer when it sets a mode, which the show counts as movement, so each
# change has a show of its own, started with the pointer on the primary's
# top-left corner, where it does not count.
for change in "other 1024 768" "other 1600 1200" "primary 1024 768"; do
  xdotool mousemove 0 0
  start_saver /s
  wait_for_window BackGround
  # shellcheck disable=SC2086
  timeout 60 wine "$BUILD/noctiva2-display-mode.exe" $change >"$WORK/mode.out" 2>&1 ||
    fail "display mode $change: $(tr -d '\r' <"$WORK/mode.out")$(missing_monitor_libraries)"
  wait_for_show "after the change to $change"
  expect_running "$SAVER_PID" "the change to $change"
  xdotool key space
  expect_exit "$SAVER_PID" 30 "key press after the change to $change"
  wait_until 10 root_grey || fail "after the change to $change: the root is not as it was"
done

# A smaller monitor left of the primary, at negative coordinates for Windows.
start_xorg 1600x1200 1024x768 LeftOf
xdotool mousemove 500 300
check_show "1024 x 768 left of a 1600 x 1200 primary"
xdotool key space
expect_exit "$SAVER_PID" 30 "key press, uneven monitors"
wait_until 10 root_grey || fail "uneven monitors: the root is not as it was"
echo PASS
