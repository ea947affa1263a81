#!/usr/bin/env bash
# Measures what the show on Wayland costs while nobody can see it, against
# while seen, in one run: `noctiva2 /s` on a headless sway (pixman renderer,
# one output of 1920 x 1080), CPU per tick (150 ms) of the program and of the
# compositor, first with the output on, then powered off (`output dpms off`),
# each over SECONDS; the off figures as ratios to the seen ones (the show's
# commits wait for the compositor's frames, which stop for an output off). A compositor
# that cannot switch its output off (wlroots 0.15's headless outputs, sway 1.7)
# is reported as such, with no off figures.
#
#   bench/wayland_unseen_bench.sh [SECONDS]     (default 10, per case)
#
# Builds noctiva2 in Release without sanitizers (in build-saver-bench/, or
# $BUILD_DIR).
set -euo pipefail
seconds=${1:-10}
source "$(dirname "$0")/lib.sh"
build_programs noctiva2
bench_user

start_headless_sway "$work/run" 1920x1080

# The compositor's main process (the server's PID may be the user switch around it).
compositor=$(pgrep -n -x sway -P "$server_pid" 2>/dev/null || echo "$server_pid")
NOCTIVA_TICK_LOG=1 "$build/noctiva2" /s </dev/null >/dev/null 2>"$work/show.err" &
show_pid=$!
for _ in $(seq 300); do
  grep -q '^noctiva2: tick ' "$work/show.err" && break
  sleep 0.1
done
sleep 2

# Clock ticks of CPU (user + system) the process has used.
cpu_of() { awk '{print $14 + $15}' "/proc/$1/stat"; }
ticks() { grep -c '^noctiva2: tick ' "$work/show.err" || true; }
hz=$(getconf CLK_TCK)
# measure LABEL: sets SHOW_MS and SERVER_MS, CPU milliseconds per tick.
measure() {
  local show0 server0 ticks0 n
  show0=$(cpu_of "$show_pid") server0=$(cpu_of "$compositor") ticks0=$(ticks)
  sleep "$seconds"
  n=$(($(ticks) - ticks0))
  SHOW_MS=$(echo "scale=3; ($(cpu_of "$show_pid") - $show0) * 1000 / $hz / $n" | bc)
  SERVER_MS=$(echo "scale=3; ($(cpu_of "$compositor") - $server0) * 1000 / $hz / $n" | bc)
  printf '%-12s %6d ticks  show %7.3f ms/tick  compositor %7.3f ms/tick\n' "$1" "$n" \
    "$SHOW_MS" "$SERVER_MS"
}

measure "seen"
seen_show=$SHOW_MS seen_server=$SERVER_MS
swaymsg output HEADLESS-1 dpms off >/dev/null
sleep 1
if swaymsg -t get_outputs | python3 -c 'import json,sys; sys.exit(0 if json.load(sys.stdin)[0]["dpms"] else 1)'; then
  echo "output off: the compositor kept its output on ($(grep -m 1 'Failed to commit' "$work/sway.log" || echo 'no reason logged')); no off figures"
else
  measure "output off"
  ratio() { [ "$(echo "$2 > 0" | bc)" = 1 ] && echo "scale=3; $1 / $2" | bc || echo "-"; }
  echo "off / seen: show $(ratio "$SHOW_MS" "$seen_show"), compositor $(ratio "$SERVER_MS" "$seen_server")"
  swaymsg output HEADLESS-1 dpms on >/dev/null
fi
kill "$show_pid" 2>/dev/null || true
wait "$show_pid" 2>/dev/null || true
stop_server
