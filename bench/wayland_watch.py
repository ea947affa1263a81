# Starts `noctiva2 /s` on the Wayland compositor in WAYLAND_DISPLAY and
# measures it from outside (see wayland_bench.sh): prints one line of figures.
#
#   python3 wayland_watch.py SECONDS COMPOSITOR_PID NAME OUTPUTS PROGRAM [ARG]...
import os
import signal
import statistics
import subprocess
import sys
import time

from process_figures import cpu, memory_map, peak_kb, tick_summary, watch_anon

seconds, compositor_pid, name, outputs = (float(sys.argv[1]), int(sys.argv[2]), sys.argv[3],
                                          sys.argv[4])
command = sys.argv[5:]


def pixel(x, y):
    # One pixel of the screen through the compositor's screen copy, as PPM.
    data = subprocess.run(["grim", "-t", "ppm", "-g", f"{x},{y} 1x1", "-"], capture_output=True,
                          check=True).stdout
    return tuple(data[-3:])


def quiet_black_sent():
    """Exec to the black sent, by the program's own log, over five starts with
    nothing else running: the screen copies below take a core of their own and
    would slow the start they measure."""
    delays = []
    for _ in range(5):
        started = time.time()
        run = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.PIPE, text=True,
                               env=dict(os.environ, NOCTIVA_TICK_LOG="1"))
        for line in run.stderr:
            if line.startswith("noctiva2: black "):
                delays.append(float(line.split()[-1]) - started)
                break
        run.terminate()
        run.wait(timeout=30)
        time.sleep(0.5)
    return statistics.median(delays) if delays else None


quiet = quiet_black_sent()
background = pixel(5, 5)
log = open(os.path.join(os.environ.get("TMPDIR", "/tmp"), f"wayland-watch-{os.getpid()}.log"), "w+")
env = dict(os.environ, NOCTIVA_TICK_LOG="1")
launched_wall = time.time()
launched = time.monotonic()
proc = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=log,
                        env=env)
black = None
deadline = launched + 30
while black is None and time.monotonic() < deadline:
    # Measured to the end of the screen copy that first shows black: an upper
    # bound, as each copy waits for the compositor's next frame and grim
    # starts anew each time. The program also says when it sent the black.
    if pixel(5, 5) == (0, 0, 0) != background:
        black = time.monotonic() - launched
time.sleep(1)

cpu0, comp0, wall0 = cpu(proc.pid), cpu(compositor_pid), time.monotonic()
anon = watch_anon(proc.pid, seconds)
cpu1, comp1, wall1 = cpu(proc.pid), cpu(compositor_pid), time.monotonic()
peak = peak_kb(proc.pid)
where = memory_map(proc.pid) if os.environ.get("NOCTIVA_MEMORY_MAP") else []
proc.send_signal(signal.SIGTERM)
proc.wait(timeout=30)

ticks = (wall1 - wall0) / 0.150
log.seek(0)
lines = log.readlines()
times = [float(line.split()[-1]) for line in lines if line.startswith("noctiva2: tick ")]
sent = [float(line.split()[-1]) - launched_wall for line in lines if line.startswith("noctiva2: black ")]
first = times[0] - launched_wall if times else None
tick_text = tick_summary(times)
ms = lambda value: "-" if value is None else f"{value * 1000:.0f} ms"
black_text = f"{ms(quiet)} ({ms(sent[0] if sent else None)}/{ms(black)})"
print(f"{name:16} {outputs:22} {black_text:>24}  {ms(first):>11}  "
      f"{(cpu1 - cpu0) * 1000 / ticks:6.2f} ms  {(comp1 - comp0) * 1000 / ticks:7.2f} ms  "
      f"{peak / 1024:5.1f} MB  {anon / 1024:5.1f} MB    {tick_text}  (exit {proc.returncode})",
      flush=True)
for line in where:
    print(line, flush=True)
