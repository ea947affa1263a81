# The show as a Wayland session's screen saver: swayidle, as the README tells
# it, starts `noctiva2 /s` once the session has been idle for its timeout; the
# show covers the output with the stage on it, and a key ends it.
source "$(dirname "$0")/lib.sh"

start_sway 1024x768
swayidle -w timeout 2 "'$SAVER' /s 2>'$WORK/saver.err'" </dev/null >"$WORK/idle.log" 2>&1 &
IDLE_PID=$!
STARTED+=("$IDLE_PID")

stage_shown() {
  screenshot "$WORK/up.png" && black_outside "$WORK/up.png" 384 144 640 480 &&
    ! all_black "$WORK/up.png"
}
wait_until 60 stage_shown || fail "no show after the idle timeout: $(cat "$WORK/idle.log")"
# The saver swayidle started: its child, or its shell's child (other tests'
# savers may run beside it).
saver_of_idle() {
  local child grandchild
  for child in $(pgrep -P "$IDLE_PID"); do
    if [ "$(readlink "/proc/$child/exe" 2>/dev/null)" = "$(readlink -f "$SAVER")" ]; then
      echo "$child"
      return 0
    fi
    for grandchild in $(pgrep -P "$child"); do
      [ "$(readlink "/proc/$grandchild/exe" 2>/dev/null)" = "$(readlink -f "$SAVER")" ] &&
        echo "$grandchild" && return 0
    done
  done
  return 1
}
pid=$(saver_of_idle) || fail "no saver process under swayidle"
echo "swayidle started the show (process $pid)"

wtype -s 300 a
wait_until 30 eval '! kill -0 "$pid" 2>/dev/null' || fail "the show started by swayidle runs on"
[ -s "$WORK/saver.err" ] && fail "the saver wrote $(cat "$WORK/saver.err")"
# swayidle would start the show again after another idle spell.
stop_idle_daemon "$IDLE_PID"
stop_compositor
echo PASS
