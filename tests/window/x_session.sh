# What the real-window tests share, on Linux and under Wine: `fail`, waits with
# a deadline, a private virtual X server, and questions about its windows asked
# with xdotool as a person would look. Needs WORK (a private folder) and
# XVFB_PID from the sourcing script.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts a virtual X server of the given size (e.g. 1024x768, at 24 bits, or
# 1024x768x16 at another depth) on a free display number, with any further
# Xvfb options, and points DISPLAY at it. -noreset keeps the pointer where the
# test put it when the last client goes away.
start_xvfb() {
  local size=$1 fifo="$WORK/displayfd"
  shift
  [[ $size == *x*x* ]] || size+=x24
  stop_xvfb
  rm -f "$fifo"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -noreset -nolisten tcp "$@" -screen 0 "$size" 3>"$fifo" 2>/dev/null &
  XVFB_PID=$!
  local number
  read -r -t 30 number <"$fifo" || fail "Xvfb did not start"
  export DISPLAY=":$number"
}

stop_xvfb() {
  if [ -n "$XVFB_PID" ]; then
    kill "$XVFB_PID" 2>/dev/null || true
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
  fi
}

# Runs `condition` (a command) until it succeeds or `seconds` pass.
wait_until() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.05
  done
}

# The id of the viewable top-level window with exactly this title, if any.
window_id() {
  local title=$1 id
  for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
    if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$title" ]; then
      echo "$id"
      return 0
    fi
  done
  return 1
}
has_window() { window_id "$1" >/dev/null; }

# True when the window with this title is shown and has the keyboard focus, so
# that keys typed now reach it.
has_focus() {
  local id
  id=$(window_id "$1") || return 1
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$id" ]
}
