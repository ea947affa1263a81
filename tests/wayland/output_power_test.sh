# The show on a headless sway whose output is powered off (`output dpms off`,
# as idle daemons do): nothing attached, damaged or committed while it is off,
# the ticks going on; powered on, the current frame goes out at once, before
# the next tick, and the output shows it. The requests come from
# WAYLAND_DEBUG, the ticks from NOCTIVA_TICK_LOG. The show holds no output
# power object (wlroots gives one per output, and another client's, as
# wlopm's, would then fail). wlroots 0.15's headless outputs (sway 1.7, Debian
# 12) cannot be switched off (sway logs "Failed to commit output"): there the
# test checks what it can and ends with status 77, skipped.
source "$(dirname "$0")/lib.sh"
: "${RENDER:?path to noctiva2-render}"

load_frames 120
start_sway 1024x768
WAYLAND_DEBUG=1 NOCTIVA_TICK_LOG=1 start_saver /s
wait_for_frame "$SAVER_PID" 640x480+384+144 || fail "the stage never showed one of the first frames"
grep -aq -- '-> zwlr_output_power_manager_v1@[0-9]*\.get_output_power' "$WORK/saver.err" &&
  fail "the show took its output's power object"

lines() { wc -l <"$WORK/saver.err"; }
ticks_in() { grep -c '^noctiva2: tick ' "$1" || true; }
surface_requests_in() { grep -c -- '-> wl_surface@[0-9]*\.\(commit\|attach\|damage\)' "$1" || true; }
output_on() { swaymsg -t get_outputs | python3 -c 'import json,sys; print(json.load(sys.stdin)[0]["dpms"])'; }

swaymsg output HEADLESS-1 dpms off >/dev/null
sleep 0.3
if [ "$(output_on)" = True ]; then
  kill -TERM "$SAVER_PID"
  expect_exit "$SAVER_PID" 30 "SIGTERM"
  stop_compositor
  echo "SKIP: the compositor cannot switch its headless output off ($(grep -m 1 'Failed to commit' "$WORK/compositor.log"))"
  exit 77
fi
sleep 0.5
from=$(lines)
sleep 2
tail -n +"$((from + 1))" "$WORK/saver.err" | head -n "$(($(lines) - from))" >"$WORK/off.log"
[ "$(surface_requests_in "$WORK/off.log")" -eq 0 ] ||
  fail "$(surface_requests_in "$WORK/off.log") surface requests while the output was off"
off_ticks=$(ticks_in "$WORK/off.log")
[ "$off_ticks" -ge 10 ] || fail "only $off_ticks ticks in 2 s while the output was off"
echo "output off: no surface request in 2 s, $off_ticks ticks"

from=$(lines)
swaymsg output HEADLESS-1 dpms on >/dev/null
sleep 0.5
# The compositor's first frame calls back, and the stage's commit follows
# before any tick.
tail -n +"$((from + 1))" "$WORK/saver.err" |
  sed -n '/wl_callback@[0-9]*\.done(/,$p' |
  grep -m 1 -e '-> wl_surface@[0-9]*\.commit()' -e '^noctiva2: tick ' >"$WORK/first.log" || true
grep -q 'commit' "$WORK/first.log" ||
  fail "powered on, a tick came before the stage was committed: $(cat "$WORK/first.log")"
# The stage shows the frame of the last tick (or of the one before, while the
# compositor draws it), held still while the screenshot is taken.
frame_hash() { sha1sum <"$WORK/frames/frame-$(printf %06d "$1").rgb" | cut -d' ' -f1; }
shows_current_frame() {
  kill -STOP "$SAVER_PID"
  ticks=$(ticks_in "$WORK/saver.err")
  screenshot "$WORK/on.png"
  kill -CONT "$SAVER_PID"
  shown=$(region_hash "$WORK/on.png" 640x480+384+144)
  [ "$shown" = "$(frame_hash "$ticks")" ] || [ "$shown" = "$(frame_hash $((ticks - 1)))" ]
}
tries=5
until shows_current_frame; do
  tries=$((tries - 1))
  [ "$tries" -gt 0 ] || fail "powered on, the stage does not show the frame of tick $ticks"
  sleep 0.1
done
echo "output on: committed at the first frame, before the next tick, the frame of tick $ticks shown"
kill -TERM "$SAVER_PID"
expect_exit "$SAVER_PID" 30 "SIGTERM"
stop_compositor
echo PASS
