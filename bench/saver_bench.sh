#!/usr/bin/env bash
# Measures the desktop saver while it plays the show on a 1920 x 1080 virtual
# screen: its own CPU time, its peak memory, the intervals between timer ticks
# and the time from start to the first presented frame.
#
#   bench/saver_bench.sh [SECONDS]     (default 60)
#
# Builds noctiva2 in Release without sanitizers (in build-saver-bench/, or
# $BUILD_DIR). The saver logs each tick's time (NOCTIVA_TICK_LOG=1) after the
# tick has drawn and sent its frame to the X server.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${BUILD_DIR:-$root/build-saver-bench}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DNOCTIVA_TESTS=OFF \
  -DNOCTIVA_SANITIZE=OFF >/dev/null
cmake --build "$build" --target noctiva2 -j2 >/dev/null

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkfifo "$work/displayfd"
Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1920x1080x24 3>"$work/displayfd" 2>/dev/null &
xvfb_pid=$!
read -r -t 30 number <"$work/displayfd"
export DISPLAY=":$number"
xdotool mousemove 0 0

python3 - "$build/noctiva2" "$seconds" <<'PY'
import os, statistics, subprocess, sys, time

saver, seconds = sys.argv[1], float(sys.argv[2])
hz = os.sysconf("SC_CLK_TCK")

def cpu_seconds(pid):
    fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / hz  # utime + stime

def status_kb(pid, key):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith(key + ":"):
            return int(line.split()[1])
    return 0

log_path = os.path.join(os.environ.get("TMPDIR", "/tmp"), f"saver-ticks-{os.getpid()}.log")
log = open(log_path, "w+")
env = dict(os.environ, NOCTIVA_TICK_LOG="1")
launched = time.time()
proc = subprocess.Popen([saver, "/s"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                        stderr=log, env=env)

def ticks():
    log.flush()
    with open(log_path) as f:
        return [float(l.split()[-1]) for l in f if l.startswith("noctiva2: tick ")]

deadline = time.time() + 30
while not ticks():
    if proc.poll() is not None or time.time() > deadline:
        sys.exit("the saver presented no frame")
    time.sleep(0.01)
cpu_start, wall_start = cpu_seconds(proc.pid), time.time()
time.sleep(seconds)
cpu_end, wall_end = cpu_seconds(proc.pid), time.time()
peak_kb = status_kb(proc.pid, "VmHWM")
subprocess.run(["xdotool", "key", "space"], check=True)
try:
    proc.wait(timeout=30)
finally:
    if proc.poll() is None:
        proc.kill()
times = ticks()
os.unlink(log_path)

intervals = sorted((b - a) * 1000 for a, b in zip(times, times[1:]))
p99 = intervals[min(len(intervals) - 1, int(round(0.99 * (len(intervals) - 1))))]
cpu_share = (cpu_end - cpu_start) / (wall_end - wall_start) * 100
first_frame_ms = (times[0] - launched) * 1000
print(f"show on a 1920 x 1080 Xvfb screen for {wall_end - wall_start:.1f} s, "
      f"{len(times)} ticks, saver exit status {proc.returncode}")
rows = [
    ("CPU time of the saver", f"{cpu_share:.2f} % of one core", "<= 1 %", cpu_share <= 1),
    ("peak resident memory", f"{peak_kb / 1024:.1f} MB", "<= 40 MB", peak_kb <= 40 * 1024),
    ("tick interval, median", f"{statistics.median(intervals):.1f} ms", "150 ms",
     abs(statistics.median(intervals) - 150) <= 2),
    ("tick interval, 99th percentile", f"{p99:.1f} ms", "<= 165 ms", p99 <= 165),
    ("tick interval, min / max", f"{intervals[0]:.1f} / {intervals[-1]:.1f} ms", "", True),
    ("start to first presented frame", f"{first_frame_ms:.0f} ms", "<= 200 ms",
     first_frame_ms <= 200),
]
for name, value, target, ok in rows:
    mark = "" if not target else ("ok" if ok else "OVER")
    print(f"  {name:32} {value:>22}   target {target:10} {mark}")
PY
