#!/usr/bin/env bash
# Measures the web page in headless Chromium beside the X11 saver, in one run,
# both on 1920 x 1080:
#
#   - the page's file size;
#   - load to first stage frame: from the start of navigation to the module
#     ready, and from there to the animation frame after the stage first shows;
#   - per tick (150 ms): the page's time in script (its own and the module's),
#     CPU of the page's renderer process (script, style, paint, raster) and of
#     Chromium's other processes (compositor, browser), beside the saver's CPU
#     per tick and the X server's on Xvfb. Chromium runs headless without a
#     GPU here, so its paint and compositing are all done on the CPU.
#
#   bench/web_bench.sh [SECONDS]     (default 30, per program)
#
# Builds the page (scripts/build-web, in build-web/) and noctiva2 in Release
# without sanitizers (in build-saver-bench/, or $BUILD_DIR).
set -euo pipefail
seconds=${1:-30}
source "$(dirname "$0")/lib.sh"
"$root/scripts/build-web" "$root/build-web" >/dev/null
build_programs noctiva2

echo "program          screen     exec->black  exec->frame  CPU/tick   X CPU/tick  peak RSS  SIGTERM->end  ticks (median/p99)"
saver=$(watch_on_xvfb 1920x1080 24 "noctiva2 /s" "$build/noctiva2" /s)
echo "$saver"
/usr/bin/python3 "$root/bench/web_watch.py" "$seconds" "$root/build-web/noctiva2.html" >"$work/web"
head -1 "$work/web"
read -r script_cpu page_cpu other_cpu < <(tail -1 "$work/web")
# The saver's figures in ms, in order: to black, to frame, CPU per tick, X CPU per tick.
saver_cpu=$(grep -o '[0-9.]\+ ms' <<<"$saver" | sed -n 3p | cut -d' ' -f1)
server_cpu=$(grep -o '[0-9.]\+ ms' <<<"$saver" | sed -n 4p | cut -d' ' -f1)
awk -v script="$script_cpu" -v page="$page_cpu" -v other="$other_cpu" -v saver="$saver_cpu" \
  -v server="$server_cpu" 'BEGIN {
  printf "page script / saver: %.2fx;  page renderer / saver and X server: %.2fx;  ", script / saver,
    page / (saver + server)
  printf "all of Chromium / saver and X server: %.2fx\n", (page + other) / (saver + server)
}'
echo "targets: file <= 2 MB; first stage frame one tick (150 ms) after load;"
echo "         CPU per tick of the page's script and drawing within 3x the X11 saver's"
