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
#   - peak resident memory of the program, all of it and the anonymous part
#     (heap, pictures, stage), and its file-backed part (code and libraries)
#     at the end; the saver's also beside its 32-bit form (pictures and stage
#     in 32-bit pixels, built from before they took one byte per pixel), and
#     the saver's memory by mapping at 1920 x 1080;
#   - time from SIGTERM to the program's end;
#   - the saver's tick intervals (it logs each tick with NOCTIVA_TICK_LOG=1).
#
#   bench/saver_bench.sh [SECONDS]     (default 60, per program and size)
#
# Builds noctiva2 and noctiva2-hack in Release without sanitizers (in
# build-saver-bench/, or $BUILD_DIR), and the 32-bit form of noctiva2 (in
# build-saver-bench-32bit/, or $WIDE_BUILD_DIR).
set -euo pipefail
seconds=${1:-60}
source "$(dirname "$0")/lib.sh"
build_programs noctiva2 noctiva2-hack
build_wide_programs noctiva2
deco=/usr/libexec/xscreensaver/deco
[ -x "$deco" ] || { echo "deco is missing: install xscreensaver-data" >&2; exit 1; }

measure() { watch_on_xvfb "$1" 24 "${@:2}"; }

echo "program          screen     exec->black  exec->frame  CPU/tick   X CPU/tick  peak RSS  anon pk  files    SIGTERM->end  ticks (median/p99)"
for size in 1920x1080 3840x2160; do
  if [ "$size" = 1920x1080 ]; then
    NOCTIVA_MEMORY_MAP=1 measure "$size" "noctiva2 /s" "$build/noctiva2" /s
  else
    measure "$size" "noctiva2 /s" "$build/noctiva2" /s
  fi
  measure "$size" "noctiva2 32-bit" "$wide_build/noctiva2" /s
  measure "$size" "noctiva2-hack" "$build/noctiva2-hack" --root
  measure "$size" "deco" "$deco" --root
done
echo "targets: peak RSS <= 11 MB and anonymous <= 3 MB, the display mode no more; CPU per tick"
echo "         (program + X server) at 4K within 10 % of 1080p, and no more than the 32-bit form's;"
echo "         exec->black <= 50 ms; exec->first frame <= 150 ms + 30 ms"
