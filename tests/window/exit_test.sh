# Ending the show: a key, a mouse button or the wheel ends it at once; so does
# the third change of the pointer's position, but not the first two; a stop
# signal and the loss of the display end it cleanly too.
source "$(dirname "$0")/lib.sh"

start_xvfb 1024x768

# Starts the show with the pointer resting in the top-left corner, where the
# position reported when the window appears does not count as a movement.
start_show() {
  xdotool mousemove 0 0
  start_saver /s
  wait_until 60 has_focus BackGround || fail "$1: no focused window BackGround"
}

# One user action per case, each sent from outside through the X server.
declare -A actions=(
  [key]="xdotool key a"
  [enter]="xdotool key Return"
  [left button]="xdotool click 1"
  [right button]="xdotool click 3"
  [wheel]="xdotool click 5"
)
for name in "${!actions[@]}"; do
  start_show "$name"
  ${actions[$name]}
  expect_exit "$SAVER_PID" 30 "$name"
done

start_show "movement"
xdotool mousemove 10 10
xdotool mousemove 11 10
# Two changes of position leave the show running. Give the saver time to see
# them; a slow machine can only make this check weaker, never fail it wrongly.
sleep 1
is_gone "$SAVER_PID" && fail "movement: the show ended after two movements"
xdotool mousemove 11 11
expect_exit "$SAVER_PID" 30 "movement: third change of position"

start_show "SIGTERM"
kill -TERM "$SAVER_PID"
expect_exit "$SAVER_PID" 30 "SIGTERM"

# A background job of a script starts with SIGINT ignored, which the saver
# respects; start this one with the signal's default handling, as a terminal would.
xdotool mousemove 0 0
python3 -c 'import os, signal, sys
signal.signal(signal.SIGINT, signal.SIG_DFL)
os.execv(sys.argv[1], sys.argv[1:])' "$SAVER" /s </dev/null >"$WORK/saver.out" 2>"$WORK/saver.err" &
SAVER_PID=$!
STARTED+=("$SAVER_PID")
wait_until 60 has_focus BackGround || fail "SIGINT: no focused window BackGround"
kill -INT "$SAVER_PID"
expect_exit "$SAVER_PID" 30 "SIGINT"

start_show "display lost"
stop_xvfb
expect_exit "$SAVER_PID" 30 "display lost"
echo PASS
