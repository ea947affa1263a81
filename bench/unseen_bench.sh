#!/usr/bin/env bash
# Measures what the saver (`noctiva2 /s`) costs while nobody can see it, on a
# 1920 x 1080 virtual screen (Xvfb), in one run: CPU per tick (150 ms) of the
# saver and of the X server while seen, while covered by a plain window over
# the whole screen (as a screen locker's), and, where the server has DPMS,
# while DPMS has the monitors off; each as a ratio to the seen case. Xvfb has
# no DPMS (nor does Xorg's dummy driver): that row then says so.
#
#   bench/unseen_bench.sh [SECONDS]     (default 30, per case)
#
# Builds noctiva2 in Release without sanitizers (in build-saver-bench/, or
# $BUILD_DIR).
set -euo pipefail
seconds=${1:-30}
source "$(dirname "$0")/lib.sh"
build_programs noctiva2

rm -f "$work/displayfd"
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1920x1080x24 3>"$work/displayfd" 2>/dev/null &
server_pid=$!
read -r -t 30 number <"$work/displayfd"
export DISPLAY=":$number"
xdotool mousemove 0 0

echo "case       saver CPU/tick  ratio   X CPU/tick  ratio    ticks"
python3 "$root/bench/unseen_watch.py" "$seconds" "$server_pid" "$build/noctiva2" /s
echo "target: covered and DPMS off well below seen for both (nothing is sent; the stage"
echo "        is still composed each tick)"
