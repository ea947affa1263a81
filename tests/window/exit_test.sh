# Ending the show: a key, a mouse button or the wheel ends it at once; so does
# the third change of the pointer's position, but not the first two; the
# ending signals end it cleanly, others leave it running; the loss of the
# display ends it with one line and status 1.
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

# Signals: the ending ones end the show cleanly with status 0 (no core file, no
# death by the signal); the ones that mean nothing to it leave it running.
# A background job of a script starts with SIGINT and SIGQUIT ignored, which
# the saver respects; start these with every signal's default handling, as a
# terminal would.
declare -A signals=([HUP]=ends [INT]=ends [QUIT]=ends [TERM]=ends [USR1]=ignored
  [USR2]=ignored [PIPE]=ignored)
for signal in "${!signals[@]}"; do
  xdotool mousemove 0 0
  python3 -c 'import os, signal, sys
for s in (signal.SIGINT, signal.SIGQUIT):
    signal.signal(s, signal.SIG_DFL)
os.execv(sys.argv[1], sys.argv[1:])' "$SAVER" /s </dev/null >"$WORK/saver.out" 2>"$WORK/saver.err" &
  SAVER_PID=$!
  STARTED+=("$SAVER_PID")
  wait_until 60 has_focus BackGround || fail "SIG$signal: no focused window BackGround"
  kill -"$signal" "$SAVER_PID"
  if [ "${signals[$signal]}" = ends ]; then
    expect_exit "$SAVER_PID" 30 "SIG$signal"
    has_window BackGround && fail "SIG$signal: the window stayed"
  else
    sleep 0.5
    is_gone "$SAVER_PID" && fail "SIG$signal ended the show"
    xdotool key a
    expect_exit "$SAVER_PID" 30 "key after SIG$signal"
  fi
  [ -s "$WORK/saver.err" ] && fail "SIG$signal: the saver wrote $(cat "$WORK/saver.err")"
done

# The X server going away is no end by the user's hand: one line naming it and
# status 1, for the show and for the dialog alike.
for mode in /s /c; do
  start_xvfb 1024x768
  if [ "$mode" = /s ]; then
    start_show "display lost"
  else
    start_saver /c
    wait_until 60 has_window "Noctivaスクリーンセーバー" || fail "no dialog"
  fi
  stop_xvfb
  expect_exit "$SAVER_PID" 30 "$mode: display lost" 1
  one_line "$WORK/saver.err" "^noctiva2: lost the connection to the X server \"$DISPLAY\"$" ||
    fail "$mode: display lost: said $(cat "$WORK/saver.err")"
done
echo PASS
