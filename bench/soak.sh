#!/usr/bin/env bash
# Soak: runs the show for a long time under AddressSanitizer and
# UndefinedBehaviorSanitizer and reports whether memory and open descriptors
# stay flat and whether anything went wrong:
#   - the render tool for LOOPS loops of the show (362 ticks each) in one run,
#     with its trace read and counted;
#   - the saver (`noctiva2 /s`) for SAVER_SECONDS on a 1920 x 1080 virtual
#     screen, then ended by a key press as a person would.
# For each: resident memory and open descriptors at the start (after the first
# loop or the first seconds) and at the end, peak resident memory, exit status
# and any sanitizer report.
#
#   bench/soak.sh [LOOPS] [SAVER_SECONDS]     (default 1000 and 300; 0 skips a part)
#
# Uses the test build (build-test/, or $BUILD_DIR), configured as scripts/test
# does, and builds the two programs there. Needs Xvfb and xdotool.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
loops=${1:-1000}
saver_seconds=${2:-300}
build=${BUILD_DIR:-$root/build-test}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNOCTIVA_SANITIZE=ON \
  -DNOCTIVA_TESTS=ON >/dev/null
cmake --build "$build" --target noctiva2-render noctiva2 -j2 >/dev/null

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

python3 - "$build" "$loops" "$saver_seconds" "$work" <<'PY'
import os, subprocess, sys, threading, time

build, loops, saver_seconds, work = sys.argv[1], int(sys.argv[2]), float(sys.argv[3]), sys.argv[4]
TICKS_PER_LOOP = 362
failed = False

def status_kb(pid, key):
    try:
        for line in open(f"/proc/{pid}/status"):
            if line.startswith(key + ":"):
                return int(line.split()[1])
    except OSError:
        pass
    return None

def descriptors(pid):
    try:
        return len(os.listdir(f"/proc/{pid}/fd"))
    except OSError:
        return None

class Watch:
    """Samples a process's resident memory, peak and descriptors until it ends."""

    def __init__(self, pid):
        self.pid, self.samples, self.peak_kb = pid, [], 0
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        while True:
            rss, hwm, fds = status_kb(self.pid, "VmRSS"), status_kb(self.pid, "VmHWM"), descriptors(self.pid)
            if rss is None or fds is None:
                return
            self.samples.append((time.time(), rss, fds))
            self.peak_kb = max(self.peak_kb, hwm or 0)
            time.sleep(0.5)

    def at(self, moment):
        """The first sample taken at or after `moment`."""
        return next((s for s in self.samples if s[0] >= moment), self.samples[-1])

def sanitizer_report(text):
    return any(m in text for m in ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"))

def report(title, watch, start_moment, status, stderr_text, extra):
    global failed
    start, end = watch.at(start_moment), watch.samples[-1]
    middle = watch.at((start[0] + end[0]) / 2)
    sanitizer = sanitizer_report(stderr_text)
    print(title)
    print(f"  {'resident memory':20} start {start[1] / 1024:7.1f} MB   halfway {middle[1] / 1024:7.1f} MB"
          f"   end {end[1] / 1024:7.1f} MB   peak {watch.peak_kb / 1024:7.1f} MB")
    print(f"  {'open descriptors':20} start {start[2]:7d}      halfway {middle[2]:7d}"
          f"      end {end[2]:7d}      ({len(watch.samples)} samples)")
    print(f"  {'exit status':20} {status}   sanitizer report: {'YES' if sanitizer else 'none'}   {extra}")
    if sanitizer:
        print("  " + "\n  ".join(stderr_text.strip().splitlines()[:30]))
    failed |= status != 0 or sanitizer

# The render tool: one run of `loops` loops, its trace counted as it comes.
def soak_render():
    global failed
    render_err = open(os.path.join(work, "render.err"), "w+")
    began = time.time()
    render = subprocess.Popen([os.path.join(build, "noctiva2-render"), "--trace", "--ticks",
                               str(loops * TICKS_PER_LOOP)],
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=render_err)
    watch = Watch(render.pid)
    ticks, first_loop_done, tail = 0, None, b""
    while chunk := render.stdout.read(1 << 16):
        text = tail + chunk
        cut = text.rfind(b"\n") + 1
        ticks += text[:cut].count(b"tick ")
        tail = text[cut:]
        if first_loop_done is None and ticks >= TICKS_PER_LOOP:
            first_loop_done = time.time()
    status = render.wait()
    watch.thread.join()
    render_err.seek(0)
    ticks_ok = ticks == loops * TICKS_PER_LOOP
    failed |= not ticks_ok
    report(f"render tool, {loops} loops ({loops * TICKS_PER_LOOP} ticks) with --trace, "
           f"sanitizer build: {time.time() - began:.0f} s", watch, first_loop_done or began, status,
           render_err.read(), f"trace ticks: {ticks}{'' if ticks_ok else ' (WRONG)'}")

# The saver on the virtual screen, ended by a key press.
def soak_saver():
    global failed
    saver_err = open(os.path.join(work, "saver.err"), "w+")
    began = time.time()
    saver = subprocess.Popen([os.path.join(build, "noctiva2"), "/s"], stdin=subprocess.DEVNULL,
                             stdout=subprocess.DEVNULL, stderr=saver_err)
    watch = Watch(saver.pid)
    time.sleep(saver_seconds)
    still_running = saver.poll() is None
    subprocess.run(["xdotool", "key", "space"], check=False)
    try:
        status = saver.wait(timeout=60)
    except subprocess.TimeoutExpired:
        saver.kill()
        status = "killed: did not end on a key press"
    watch.thread.join()
    saver_err.seek(0)
    failed |= not still_running
    report(f"saver /s on a 1920 x 1080 Xvfb screen for {saver_seconds:.0f} s, sanitizer build",
           watch, began + 10, status, saver_err.read(),
           "" if still_running else "(it ended before the key press)")

if loops > 0:
    soak_render()
if saver_seconds > 0:
    soak_saver()
sys.exit(1 if failed else 0)
PY
