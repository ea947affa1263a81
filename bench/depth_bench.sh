#!/usr/bin/env bash
# Measures the saver (`noctiva2 /s`) and the display mode (`noctiva2-hack
# --root`) on 1920 x 1080 virtual screens of 24, 16 and 30 bits, in one run:
# CPU per tick (150 ms) of the program and of the X server, and peak resident
# memory, with the ratio of each depth's CPU per tick (program and server
# together) to the same program's at 24 bits, where the stage's pixels go to
# the server as they are.
#
#   bench/depth_bench.sh [SECONDS]     (default 60, per program and depth)
#
# Builds noctiva2 and noctiva2-hack in Release without sanitizers (in
# build-saver-bench/, or $BUILD_DIR), as saver_bench.sh does.
set -euo pipefail
seconds=${1:-60}
source "$(dirname "$0")/lib.sh"
build_programs noctiva2 noctiva2-hack

# One program on a screen of one depth: prints "CPU X-CPU peak-MB".
measure() {
  local depth=$1 line
  shift
  line=$(watch_on_xvfb 1920x1080 "$depth" "$@")
  # The two CPU figures and the peak, the only "ms ms MB" run of the line.
  grep -oE '[0-9.]+ ms +[0-9.]+ ms +[0-9.]+ MB' <<<"$line" | tr -s ' ' | cut -d' ' -f1,3,5
}

echo "program        depth  CPU/tick  X CPU/tick  together  vs 24 bits  peak RSS"
for program in "noctiva2 /s" "noctiva2-hack --root"; do
  read -r binary argument <<<"$program"
  base=
  for depth in 24 16 30; do
    read -r cpu server peak < <(measure "$depth" "$binary" "$build/$binary" "$argument")
    together=$(awk -v a="$cpu" -v b="$server" 'BEGIN { printf "%.2f", a + b }')
    [ -n "$base" ] || base=$together
    ratio=$(awk -v a="$together" -v b="$base" 'BEGIN { printf "%.2fx", a / b }')
    printf '%-14s %5s  %5.2f ms  %7.2f ms  %5.2f ms  %10s  %5.1f MB\n' "$binary" "$depth" "$cpu" \
      "$server" "$together" "$ratio" "$peak"
  done
done
echo "targets: CPU per tick (program + X server) at 16 and 30 bits within 1.2x of 24 bits;"
echo "         peak RSS as at 24 bits"
