#!/usr/bin/env bash
# The Windows saver under Wine beside the Linux saver, in one run, each playing
# the show for SECONDS on the same 1920 x 1080 virtual screen: CPU time (% of
# one core, of the saver's own process and, for Wine, also of its wineserver)
# and peak resident memory (the Windows program's working set plus Wine's own
# libraries). Then one loop of the show's copies through GDI BitBlt on DIB
# sections against the raster layer, under Wine (bench/gdi_copy_bench.cpp).
#
#   bench/wine_bench.sh [SECONDS]     (default 60)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
linux_build=${BUILD_DIR:-$root/build-saver-bench}
windows_build=$root/build-windows
"$root/scripts/build-windows" "$windows_build" >/dev/null
cmake --build "$windows_build" --target noctiva2-gdi-bench -j2 >/dev/null
cmake -S "$root" -B "$linux_build" -DCMAKE_BUILD_TYPE=Release -DNOCTIVA_TESTS=OFF \
  -DNOCTIVA_SANITIZE=OFF >/dev/null
cmake --build "$linux_build" --target noctiva2 -j2 >/dev/null

source "$root/tests/wine/lib.sh" "$windows_build"
start_xvfb 1920x1080
make_prefix
xdotool mousemove 0 0

# Prints "CPU% PEAK_MB WINESERVER_CPU%" for the process with this PID over
# the measured time; for a Wine program the PID is found by its command line.
measure() {
  NOCTIVA_BENCH_DIR="$root/bench" /usr/bin/python3 - "$seconds" "$@" <<'PY'
import os, sys, time
seconds, kind = float(sys.argv[1]), sys.argv[2]
hz = os.sysconf("SC_CLK_TCK")
sys.path.insert(0, os.environ["NOCTIVA_BENCH_DIR"])
import process_figures

def cpu(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / hz

if kind == "linux":
    pid, server = sys.argv[3], None
else:
    pid = process_figures.wine_process(b"Noctiva2.SCR")
    server = process_figures.wine_process(b"wineserver")
time.sleep(3)  # past the loading of the pictures
start = (time.time(), cpu(pid), cpu(server) if server else 0)
time.sleep(seconds)
end = (time.time(), cpu(pid), cpu(server) if server else 0)
peak_kb = next(int(l.split()[1]) for l in open(f"/proc/{pid}/status") if l.startswith("VmHWM:"))
wall = end[0] - start[0]
print(f"{(end[1] - start[1]) / wall * 100:.2f} {peak_kb / 1024:.1f} "
      f"{(end[2] - start[2]) / wall * 100:.2f}")
PY
}

"$linux_build/noctiva2" /s </dev/null >"$WORK/linux.out" 2>&1 &
linux_pid=$!
STARTED+=("$linux_pid")
read -r linux_cpu linux_mb _ < <(measure linux "$linux_pid")
xdotool key space
wait "$linux_pid" || true

start_saver /s
read -r wine_cpu wine_mb server_cpu < <(measure wine)
xdotool key space
expect_exit "$SAVER_PID" 30 "the Windows saver"

echo "the show for $seconds s on a 1920 x 1080 Xvfb screen"
printf '  %-34s %12s %12s\n' "" "CPU, 1 core" "peak memory"
printf '  %-34s %10s %% %9s MB\n' "Linux saver (noctiva2)" "$linux_cpu" "$linux_mb"
printf '  %-34s %10s %% %9s MB\n' "Windows saver under Wine" "$wine_cpu" "$wine_mb"
printf '  %-34s %10s %%\n' "  and its wineserver" "$server_cpu"
timeout 600 wine "$windows_build/noctiva2-gdi-bench.exe" >"$WORK/gdi.out" 2>&1
cat "$WORK/gdi.out"
