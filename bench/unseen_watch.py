# Plays the saver on the X server in DISPLAY and measures it, seen and unseen
# (see unseen_bench.sh): prints one row a case.
#
#   python3 unseen_watch.py SECONDS XSERVER_PID PROGRAM [ARG]...
import os
import subprocess
import sys
import time

from process_figures import cpu

seconds, server_pid = float(sys.argv[1]), int(sys.argv[2])
command = sys.argv[3:]
here = os.path.dirname(os.path.abspath(__file__))
test_window = os.path.join(here, "..", "tests", "window", "test_window.py")


def ticks(log):
    log.seek(0)
    return sum(1 for line in log if line.startswith("noctiva2: tick "))


def measure(proc, log):
    """CPU per tick of the program and of the server over `seconds`, in ms."""
    ticks0, cpu0, server0 = ticks(log), cpu(proc.pid), cpu(server_pid)
    time.sleep(seconds)
    ticks1, cpu1, server1 = ticks(log), cpu(proc.pid), cpu(server_pid)
    count = max(ticks1 - ticks0, 1)
    return (cpu1 - cpu0) * 1000 / count, (server1 - server0) * 1000 / count, ticks1 - ticks0


def has_dpms():
    extensions = subprocess.run(["xdpyinfo", "-queryExtensions"], capture_output=True,
                                text=True).stdout
    return any(line.split()[:1] == ["DPMS"] for line in extensions.splitlines())


log = open(os.path.join(os.environ.get("TMPDIR", "/tmp"), f"unseen-{os.getpid()}.log"), "w+")
proc = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=log,
                        env=dict(os.environ, NOCTIVA_TICK_LOG="1"))
deadline = time.monotonic() + 30
while ticks(log) < 10:
    if time.monotonic() > deadline or proc.poll() is not None:
        sys.exit("the saver logs no ticks")
    time.sleep(0.1)
time.sleep(1)

rows = [("seen",) + measure(proc, log)]

# Covered by a plain override-redirect window over the whole screen, as a
# screen locker's.
size = subprocess.run(["xdpyinfo"], capture_output=True, text=True).stdout
width, height = next(line.split()[1] for line in size.splitlines()
                     if line.strip().startswith("dimensions:")).split("x")
cover = subprocess.Popen(["python3", test_window, width, height, "override", "colour=3366cc"],
                         stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
cover.stdout.readline()
time.sleep(1)
rows.append(("covered",) + measure(proc, log))
cover.stdin.close()
cover.wait()
time.sleep(1)

if has_dpms():
    subprocess.run(["xset", "dpms", "force", "off"], check=True)
    time.sleep(1)
    rows.append(("DPMS off",) + measure(proc, log))
    subprocess.run(["xset", "dpms", "force", "on"], check=True)
else:
    rows.append(("DPMS off", None, None, 0))

proc.terminate()
proc.wait(timeout=30)

seen_cpu, seen_server = rows[0][1], rows[0][2]
for name, program, server, count in rows:
    if program is None:
        print(f"{name:10} {'n/a: this X server has no DPMS':>40}", flush=True)
        continue
    print(f"{name:10} {program:8.3f} ms {program / seen_cpu:6.2f}   "
          f"{server:8.3f} ms {server / seen_server:6.2f}   {count:6d}", flush=True)
