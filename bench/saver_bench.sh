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
seconds=${1:-60}
source "$(dirname "$0")/lib.sh"
build_programs noctiva2 noctiva2-hack
deco=/usr/libexec/xscreensaver/deco
[ -x "$deco" ] || { echo "deco is missing: install xscreensaver-data" >&2; exit 1; }

measure() { watch_on_xvfb "$1" 24 "${@:2}"; }

echo "program          screen     exec->black  exec->frame  CPU/tick   X CPU/tick  peak RSS  SIGTERM->end  ticks (median/p99)"
for size in 1920x1080 3840x2160; do
  measure "$size" "noctiva2 /s" "$build/noctiva2" /s
  measure "$size" "noctiva2-hack" "$build/noctiva2-hack" --root
  measure "$size" "deco" "$deco" --root
done
echo "targets: peak RSS <= 16 MB; CPU per tick (program + X server) at 4K within 10 % of 1080p;"
echo "         exec->black <= 50 ms; exec->first frame <= 150 ms + 30 ms"
