#!/usr/bin/env bash
# Measures the idle launcher while it waits, on a virtual X server (Xvfb,
# through the server's own screen saver) and on a headless sway (through the
# compositor's idle notifications), each with a session bus of its own:
#
#   - CPU time (user + system) the launcher takes over SECONDS of waiting,
#     in milliseconds and as a share of one core;
#   - its wake-ups over the wait (voluntary context switches);
#   - its peak resident memory (VmHWM), and the resident memory at the end,
#     all of it, its anonymous part and its file-backed part.
#
#   bench/idle_bench.sh [SECONDS]     (default 60, per case)
#
# Builds noctiva2-idle and noctiva2 in Release without sanitizers (in
# build-saver-bench/, or $BUILD_DIR). Runs the launcher as an unprivileged
# user when run as root (sway refuses root).
set -euo pipefail
seconds=${1:-60}
source "$(dirname "$0")/lib.sh"
build_programs noctiva2 noctiva2-idle
bench_user
runtime="$work/run"
mkdir -m 700 "$runtime"
chown "$user" "$runtime"
hz=$(getconf CLK_TCK)

# The launcher's CPU ticks (user + system), its voluntary switches, and memory in kB.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
switches() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$1/status"; }
memory() { awk "/^$2:/ { print \$2 }" "/proc/$1/status"; }

# Runs the launcher in the given environment for the wait and prints one row.
#   measure NAME VARIABLE=VALUE...
measure() {
  local name=$1 session pid
  shift
  rm -f "$work/launcher.pid"
  cat >"$work/launcher.sh" <<'SCRIPT'
echo $$ >"$1"
shift
exec "$@"
SCRIPT
  chmod 644 "$work/launcher.sh"
  touch "$work/launcher.pid"
  chmod 666 "$work/launcher.pid"
  env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$runtime" "$@" "${as_user[@]}" \
    dbus-run-session -- bash "$work/launcher.sh" "$work/launcher.pid" "$build/noctiva2-idle" \
    --after 1h </dev/null >/dev/null 2>"$work/launcher.err" &
  session=$!
  for _ in $(seq 100); do [ -s "$work/launcher.pid" ] && break; sleep 0.1; done
  pid=$(cat "$work/launcher.pid")
  sleep 2
  kill -0 "$pid" 2>/dev/null || { echo "$name: the launcher ended: $(cat "$work/launcher.err")" >&2; exit 1; }
  local ticks0 switches0 ticks1 switches1
  ticks0=$(cpu_ticks "$pid")
  switches0=$(switches "$pid")
  sleep "$seconds"
  ticks1=$(cpu_ticks "$pid")
  switches1=$(switches "$pid")
  local cpu_ms=$(((ticks1 - ticks0) * 1000 / hz))
  printf '%-8s %8d %9.4f %%  %9d %10s %8s %8s %8s\n' "$name" "$cpu_ms" \
    "$(awk "BEGIN { print $cpu_ms / ($seconds * 10) }")" "$((switches1 - switches0))" \
    "$(memory "$pid" VmHWM)" "$(memory "$pid" VmRSS)" "$(memory "$pid" RssAnon)" \
    "$(memory "$pid" RssFile)"
  kill "$pid"
  wait "$session" 2>/dev/null || true
}

echo "noctiva2-idle waiting ${seconds} s (--after 1h); memory in kB"
printf '%-8s %8s %11s  %9s %10s %8s %8s %8s\n' case "CPU ms" "CPU share" wake-ups "peak RSS" RSS anon file

# X11: Xvfb.
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1920x1080x24 3>"$work/displayfd" 2>/dev/null &
server_pid=$!
read -r -t 30 number <"$work/displayfd"
measure X11 DISPLAY=":$number"
stop_server

# Wayland: a headless sway.
start_headless_sway "$runtime" 1920x1080
sleep 1
measure sway WAYLAND_DISPLAY="$WAYLAND_DISPLAY"
stop_server
