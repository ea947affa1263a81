#!/usr/bin/env bash
# The Windows saver under Wine on Xorg's dummy driver, in one run, playing the
# show for SECONDS on one 1920 x 1080 monitor, one 3840 x 2160 monitor and two
# 1920 x 1080 monitors side by side, the three in turn for ROUNDS rounds (the
# median of each is shown, so that a busy moment of the machine does not
# weigh on one layout alone): CPU per tick of the saver's process, of
# its wineserver and of the X server, and the saver's peak private memory (its
# resident anonymous pages, sampled ten times a second; the peak resident set
# beside it). Targets against the one 1920 x 1080 monitor: the second monitor
# costs at most 10% more CPU per tick (program, wineserver and X server
# together), 3840 x 2160 at most 2 MB more private memory.
#
#   bench/wine_monitors_bench.sh [SECONDS [ROUNDS]]     (default 20 s, 3 rounds)
#
# SAVER_BUILD names another Windows build folder to measure (the default is
# the build Wine runs on this machine: 32-bit, or 64-bit where the kernel runs
# no 32-bit x86 programs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
rounds=${2:-3}
if [ -z "${SAVER_BUILD:-}" ]; then
  if /lib/ld-linux.so.2 --version >/dev/null 2>&1; then
    SAVER_BUILD=$root/build-windows
    "$root/scripts/build-windows" "$SAVER_BUILD" >/dev/null
  else
    SAVER_BUILD=$root/build-windows64
    "$root/scripts/build-windows" "$SAVER_BUILD" x86_64 >/dev/null
  fi
fi

source "$root/tests/wine/lib.sh" "$SAVER_BUILD"
source "$root/tests/wine/dummy_xorg.sh"

# Prints "PROGRAM_MS WINESERVER_MS XSERVER_MS PRIVATE_MB PEAK_MB": CPU per tick
# of the saver, its wineserver and the X server, then the saver's peak
# private and peak resident memory, over the measured time.
measure() {
  /usr/bin/python3 - "$seconds" "$XVFB_PID" "$root/bench" <<'PY'
import os, sys, time
seconds, xserver = float(sys.argv[1]), sys.argv[2]
sys.path.insert(0, sys.argv[3])
import process_figures

def private_kb(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("RssAnon:"):
            return int(line.split()[1])
    return 0

saver = process_figures.wine_process(b"Noctiva2.SCR")
server = process_figures.wine_process(b"wineserver")
pids = (saver, server, xserver)
private = 0
# Past the loading of the pictures, sampling the memory all along.
settle = time.time() + 3
while time.time() < settle:
    private = max(private, private_kb(saver))
    time.sleep(0.1)
start = (time.time(), [process_figures.cpu(pid) for pid in pids])
end_at = start[0] + seconds
while time.time() < end_at:
    private = max(private, private_kb(saver))
    time.sleep(0.1)
end = (time.time(), [process_figures.cpu(pid) for pid in pids])
ticks = (end[0] - start[0]) / 0.15
per_tick = [(b - a) / ticks * 1000 for a, b in zip(start[1], end[1])]
print(" ".join(f"{value:.3f}" for value in per_tick),
      f"{private / 1024:.1f} {process_figures.peak_kb(saver) / 1024:.1f}")
PY
}

declare -A results=()
layouts=("one 1920 x 1080:1920x1080" "one 3840 x 2160:3840x2160" "two 1920 x 1080:1920x1080 1920x1080 RightOf")
first=1
for ((round = 1; round <= rounds; round++)); do
  for layout in "${layouts[@]}"; do
    name=${layout%%:*}
    timeout 30 wineserver -k >/dev/null 2>&1 || true
    stop_xvfb
    # shellcheck disable=SC2086
    start_dummy_xorg "$WORK" ${layout#*:} || {
      XVFB_PID=${XORG_PID:-}
      fail "no dummy Xorg"
    }
    XVFB_PID=$XORG_PID
    if [ -n "$first" ]; then
      make_prefix
      timeout 30 wineserver -k >/dev/null 2>&1 || true
      first=
    fi
    xdotool mousemove 0 0
    start_saver /s
    results[$name]+="$(measure);"
    xdotool key space
    expect_exit "$SAVER_PID" 30 "the saver on $name"
  done
done

echo "the Windows saver under Wine on Xorg's dummy driver ($(basename "$SAVER_BUILD")):" \
  "$rounds rounds of $seconds s"
figures=()
for layout in "${layouts[@]}"; do figures+=("${layout%%:*}" "${results[${layout%%:*}]}"); done
/usr/bin/python3 - "${figures[@]}" <<'PY'
import statistics, sys
# Pairs of a layout's name and its rounds' figures, each round ending in ";".
results = dict(zip(sys.argv[1::2], sys.argv[2::2]))
rows = {}
for name in results:
    runs = [[float(v) for v in run.split()] for run in results[name].split(";") if run]
    # CPU: the median of the rounds; memory: the highest peak.
    rows[name] = [statistics.median(run[i] for run in runs) for i in range(3)] + \
                 [max(run[i] for run in runs) for i in (3, 4)]
print(f"  {'':18} {'program':>10} {'wineserver':>11} {'X server':>9} {'together':>9}"
      f" {'private peak':>13} {'resident':>9}")
for name, (program, server, xserver, private, resident) in rows.items():
    print(f"  {name:18} {program:7.3f} ms {server:8.3f} ms {xserver:6.3f} ms"
          f" {program + server + xserver:6.3f} ms {private:10.1f} MB {resident:6.1f} MB")
print("  (CPU per tick of 150 ms)")
one, two, large = rows["one 1920 x 1080"], rows["two 1920 x 1080"], rows["one 3840 x 2160"]
ratio = sum(two[:3]) / sum(one[:3])
extra = large[3] - one[3]
print(f"  two monitors against one, CPU per tick: {ratio:.2f} (target <= 1.10) "
      f"{'ok' if ratio <= 1.10 else 'OVER'}")
print(f"  3840 x 2160 against 1920 x 1080, private memory: {extra:+.1f} MB (target <= 2 MB) "
      f"{'ok' if extra <= 2 else 'OVER'}")
PY
