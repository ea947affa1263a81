# Ending the show on a headless sway: a key, a mouse button or the wheel ends
# it at once; so does the third change of the pointer's position, but not the
# first two; the ending signals end it cleanly, others leave it running; the
# compositor going away ends it with one line and status 1.
source "$(dirname "$0")/lib.sh"

start_sway 1024x768

# The show is up once the output is black but for its stage, which is not.
stage_shown() {
  screenshot "$WORK/up.png" && black_outside "$WORK/up.png" 384 144 640 480 &&
    ! all_black "$WORK/up.png"
}
start_show() {
  swaymsg seat seat0 cursor set 0 0 >/dev/null
  start_saver /s
  wait_until 60 stage_shown || fail "$1: the show did not start ($(cat "$WORK/saver.err"))"
}

# One user action per case, each sent through the compositor as a device would.
declare -A actions=(
  [key]="wtype -s 300 a"
  [enter]="wtype -s 300 -k Return"
  [left button]="swaymsg seat seat0 cursor press button1"
  [right button]="swaymsg seat seat0 cursor press button3"
  [wheel]="eval echo wheel >&$POINTER_IN"
)
for name in "${!actions[@]}"; do
  start_show "$name"
  ${actions[$name]} >/dev/null
  expect_exit "$SAVER_PID" 30 "$name"
  swaymsg seat seat0 cursor release button1 >/dev/null
  swaymsg seat seat0 cursor release button3 >/dev/null
done

start_show "movement"
swaymsg seat seat0 cursor set 10 10 >/dev/null
swaymsg seat seat0 cursor set 11 10 >/dev/null
# Two changes of position leave the show running. Give the saver time to see
# them; a slow machine can only make this check weaker, never fail it wrongly.
sleep 1
is_gone "$SAVER_PID" && fail "movement: the show ended after two movements"
swaymsg seat seat0 cursor set 11 10 >/dev/null
sleep 0.5
is_gone "$SAVER_PID" && fail "movement: the show ended on a movement to the same place"
swaymsg seat seat0 cursor set 11 11 >/dev/null
expect_exit "$SAVER_PID" 30 "movement: third change of position"

# Signals: the ending ones end the show cleanly with status 0; the ones that
# mean nothing to it leave it running. Started with every signal's default
# handling, as from a terminal.
declare -A signals=([HUP]=ends [INT]=ends [QUIT]=ends [TERM]=ends [USR1]=ignored
  [USR2]=ignored [PIPE]=ignored)
for signal in "${!signals[@]}"; do
  swaymsg seat seat0 cursor set 0 0 >/dev/null
  python3 -c 'import os, signal, sys
for s in (signal.SIGINT, signal.SIGQUIT):
    signal.signal(s, signal.SIG_DFL)
os.execv(sys.argv[1], sys.argv[1:])' "$SAVER" /s </dev/null >"$WORK/saver.out" 2>"$WORK/saver.err" &
  SAVER_PID=$!
  STARTED+=("$SAVER_PID")
  wait_until 60 stage_shown || fail "SIG$signal: the show did not start"
  kill -"$signal" "$SAVER_PID"
  if [ "${signals[$signal]}" = ends ]; then
    expect_exit "$SAVER_PID" 30 "SIG$signal"
  else
    sleep 0.5
    is_gone "$SAVER_PID" && fail "SIG$signal ended the show"
    wtype -s 300 a
    expect_exit "$SAVER_PID" 30 "key after SIG$signal"
  fi
  [ -s "$WORK/saver.err" ] && fail "SIG$signal: the saver wrote $(cat "$WORK/saver.err")"
done

# The compositor going away is no end by the user's hand: one line naming it
# and status 1.
start_show "compositor lost"
name=$WAYLAND_DISPLAY
kill -KILL "$COMPOSITOR_PID"
expect_exit "$SAVER_PID" 30 "compositor lost" 1
one_line "$WORK/saver.err" "^noctiva2: lost the Wayland compositor $name: " ||
  fail "compositor lost: said $(cat "$WORK/saver.err")"
COMPOSITOR_PID=
stop_compositor
echo PASS
