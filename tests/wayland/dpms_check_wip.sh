# WORK IN PROGRESS, not registered: sway 1.7 headless still sends frame callbacks
# with the output off, so the show keeps committing (4 requests a tick).
# The show with its output powered off on a headless sway: it sends the
# compositor nothing per tick (no commit) while its ticks go on as the clock
# says, and once the output is on again the current frame is on screen at
# once. It never asks the compositor to hold off power saving.
source "$(dirname "$0")/lib.sh"
: "${RENDER:?path to noctiva2-render}"

load_frames 200
start_sway 1024x768
# Every request the show makes, and every tick, on its standard error.
WAYLAND_DEBUG=1 NOCTIVA_TICK_LOG=1 start_saver /s
wait_for_frame "$SAVER_PID" 640x480+384+144 ||
  fail "the stage never showed one of the first frames"
grep -aq -- '-> wl_registry@[0-9]*\.bind([0-9]*, "zwp_idle_inhibit' "$WORK/saver.err" &&
  fail "the show bound the idle inhibitor"

swaymsg output HEADLESS-1 dpms off >/dev/null
# Settled, then watched for two seconds.
sleep 0.5
from=$(stat -c %s "$WORK/saver.err")
sleep 2
tail -c +"$((from + 1))" "$WORK/saver.err" >"$WORK/off.log"
commits=$(grep -ac -- '-> wl_surface@[0-9]*\.\(commit\|attach\|damage\)' "$WORK/off.log" || true)
ticks=$(grep -ac '^noctiva2: tick ' "$WORK/off.log" || true)
echo "output off for 2 s: $ticks ticks, $commits surface requests"
[ "$commits" -eq 0 ] || fail "the show sent $commits surface requests with its output off"
# 2 s of 150 ms ticks is 13; the bound leaves room for a loaded machine.
[ "$ticks" -ge 10 ] || fail "the show ticked $ticks times in 2 s with its output off"

# On again: the stage shows the frame of the show's last tick (or the one
# before, still on its way), not one from before the output went off.
swaymsg output HEADLESS-1 dpms on >/dev/null
frames=("$WORK"/frames/frame-*.png)
current_frame() {
  local tick shot
  kill -STOP "$SAVER_PID"
  tick=$(grep -ac '^noctiva2: tick ' "$WORK/saver.err")
  screenshot "$WORK/on.png"
  kill -CONT "$SAVER_PID"
  shot=$(region_hash "$WORK/on.png" 640x480+384+144)
  [ "$tick" -le "${#frames[@]}" ] || fail "the show outran the frames loaded"
  [ "$shot" = "$(region_hash "${frames[tick - 1]}" 640x480+0+0)" ] ||
    [ "$shot" = "$(region_hash "${frames[tick - 2]}" 640x480+0+0)" ]
}
wait_until 5 current_frame || fail "the current frame is not on screen after the output came on"
echo "output on: the current frame shows"
end_saver_quietly_of_debug() {
  kill -TERM "$SAVER_PID"
  expect_exit "$SAVER_PID" 30 "SIGTERM"
}
end_saver_quietly_of_debug
stop_compositor
echo PASS
