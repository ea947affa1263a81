#!/usr/bin/env bash
# Measures the saver on Wayland beside the saver on X11, in one run, on one
# output of 1920 x 1080 and on two of 3840 x 2160:
#
#   - Wayland: `noctiva2 /s` on a headless sway (pixman renderer), run as an
#     unprivileged user when this runs as root; X11: the same program on Xvfb
#     (one screen of 1920 x 1080, and one of 7680 x 2160 for the two outputs);
#   - exec to black (Wayland: "quiet (sent/seen)": when the program sent the
#     black buffers by its own log, the median of five starts with nothing else
#     running; then, in the measured run, when it sent them while grim copied
#     the screen in a loop, and the upper bound that loop read) and exec to the
#     first tick;
#   - CPU per tick (150 ms) of the program and of the compositor or X server;
#   - peak resident memory of the program, all of it and the anonymous part
#     (heap, pictures, stage), with the saver's 32-bit form beside it on
#     Wayland (pictures and stage in 32-bit pixels, built from before they
#     took one byte per pixel), and the saver's memory by mapping on one
#     output; tick intervals.
#
#   bench/wayland_bench.sh [SECONDS]     (default 30, per case)
#
# Builds noctiva2 in Release without sanitizers (in build-saver-bench/, or
# $BUILD_DIR), and its 32-bit form (in build-saver-bench-32bit/, or $WIDE_BUILD_DIR).
set -euo pipefail
seconds=${1:-30}
source "$(dirname "$0")/lib.sh"
build_programs noctiva2
build_wide_programs noctiva2
bench_user

x11_case() { watch_on_xvfb "$1" 24 "X11 $2" "$build/noctiva2" /s; }

runs=0
# wayland_case LABEL PROGRAM SIZE...
wayland_case() {
  local label=$1 program=$2
  shift 2
  runs=$((runs + 1))
  start_headless_sway "$work/run$runs" "$@"
  python3 "$root/bench/wayland_watch.py" "$seconds" "$server_pid" "Wayland $label" \
    "$(IFS=+; echo "$*")" "$program" /s
  unset XDG_RUNTIME_DIR WAYLAND_DISPLAY SWAYSOCK
  stop_server
}

unset WAYLAND_DISPLAY
echo "program          outputs                   exec->black quiet (sent/seen)  exec->tick1  CPU/tick   srv CPU/tick  peak RSS  anon pk  ticks (median/p99)"
NOCTIVA_MEMORY_MAP=1 wayland_case "1080p" "$build/noctiva2" 1920x1080
wayland_case "1080p 32-bit" "$wide_build/noctiva2" 1920x1080
x11_case 1920x1080 "1080p"
wayland_case "2x4K" "$build/noctiva2" 3840x2160 3840x2160
wayland_case "2x4K 32-bit" "$wide_build/noctiva2" 3840x2160 3840x2160
x11_case 7680x2160 "2x4K"
echo "targets: peak RSS <= 11 MB and anonymous <= 3 MB; CPU per tick within 1.1x of the"
echo "         X11 host's; black <= 50 ms after exec; first frame one tick (150 ms) after load"
echo "(X11 lines: exec->tick1 is exec to the first frame seen on the screen; 'outputs' the screen size)"
