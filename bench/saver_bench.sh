#!/usr/bin/env bash
# Measures the saver (`noctiva2 /s`) and the display mode (`noctiva2-hack
# --root`) side by side with a stock display mode of the xscreensaver daemon
# (`deco --root`, from xscreensaver-data), each on its own virtual screen of
# 1920 x 1080 and of 3840 x 2160, in one run:
#
#   - exec to black screen and exec to first frame, seen from outside: a
#     watcher reads rows of the screen over and over (the screen starts
#     blue-grey, so black and drawing both show);
#   - CPU per tick (150 ms) of the program and of the X server (Xvfb's process);
#   - peak resident memory of the program;
#   - time from SIGTERM to the program's end;
#   - the saver's tick intervals (it logs each tick with NOCTIVA_TICK_LOG=1).
#
#   bench/saver_bench.sh [SECONDS]     (default 60, per program and size)
#
# Builds noctiva2 and noctiva2-hack in Release without sanitizers (in
# build-saver-bench/, or $BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${BUILD_DIR:-$root/build-saver-bench}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DNOCTIVA_TESTS=OFF \
  -DNOCTIVA_SANITIZE=OFF >/dev/null
cmake --build "$build" --target noctiva2 noctiva2-hack -j2 >/dev/null
deco=/usr/libexec/xscreensaver/deco
[ -x "$deco" ] || { echo "deco is missing: install xscreensaver-data" >&2; exit 1; }

work=$(mktemp -d)
xvfb_pid=
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  fi
}
cleanup() {
  stop_xvfb
  rm -rf "$work"
}
trap cleanup EXIT

measure() {
  local size=$1 name=$2
  shift 2
  rm -f "$work/displayfd"
  mkfifo "$work/displayfd"
  Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 "${size}x24" 3>"$work/displayfd" 2>/dev/null &
  xvfb_pid=$!
  local number
  read -r -t 30 number <"$work/displayfd"
  export DISPLAY=":$number"
  xsetroot -solid '#336699'
  xdotool mousemove 0 0
  python3 "$root/bench/screen_watch.py" "$seconds" "$xvfb_pid" "$name" "$size" "$@"
  stop_xvfb
}

echo "program          screen     exec->black  exec->frame  CPU/tick   X CPU/tick  peak RSS  SIGTERM->end  ticks (median/p99)"
for size in 1920x1080 3840x2160; do
  measure "$size" "noctiva2 /s" "$build/noctiva2" /s
  measure "$size" "noctiva2-hack" "$build/noctiva2-hack" --root
  measure "$size" "deco" "$deco" --root
done
echo "targets: peak RSS <= 16 MB; CPU per tick (program + X server) at 4K within 10 % of 1080p;"
echo "         exec->black <= 50 ms; exec->first frame <= 150 ms + 30 ms"
