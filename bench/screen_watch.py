# Starts one program on the X server in DISPLAY and measures it from outside
# (see saver_bench.sh): prints one line of figures.
#
#   python3 screen_watch.py SECONDS XSERVER_PID NAME SIZE PROGRAM [ARG]...
import ctypes
import ctypes.util
import os
import signal
import subprocess
import sys
import time

from process_figures import cpu, memory_map, peak_kb, status_kb, tick_summary, watch_anon

seconds, server_pid, name, size = float(sys.argv[1]), int(sys.argv[2]), sys.argv[3], sys.argv[4]
command = sys.argv[5:]
width, height = (int(v) for v in size.split("x"))


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint32)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
x11.XFree.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
root = x11.XDefaultRootWindow(display)
ALL_PLANES, Z_PIXMAP = 0xFFFFFFFF, 2


def row(y):
    # Pixels of 1, 2 or 4 bytes, as the screen's depth makes them (the server
    # is local: its byte order is this machine's).
    image = x11.XGetImage(display, root, 0, y, width, 1, ALL_PLANES, Z_PIXMAP)
    data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line)
    kind = {8: "B", 16: "H", 32: "I"}[image.contents.bits_per_pixel]
    mask = (1 << image.contents.depth) - 1
    pixels = [p & mask for p in memoryview(data).cast(kind)[:width]]
    x11.XFree(image.contents.data)
    x11.XFree(image)
    return pixels


background = row(5)[0]


log = open(os.path.join(os.environ.get("TMPDIR", "/tmp"), f"watch-{os.getpid()}.log"), "w+")
env = dict(os.environ, NOCTIVA_TICK_LOG="1")
launched = time.monotonic()
proc = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=log,
                        env=env)
black = frame = None
deadline = launched + 30
while frame is None and time.monotonic() < deadline:
    # Three rows near the middle, where every stage placement and scale lies;
    # not one only, which might fall on a black line of a drawing.
    top = row(5)
    middle = row(height // 2) + row(height // 2 + 37) + row(height // 2 - 53)
    now = time.monotonic()
    if black is None and all(p == 0 for p in top):
        black = now - launched
    if any(p not in (0, background) for p in middle):
        frame = now - launched
if frame is None:
    sys.exit(f"{name}: no frame within 30 s")

cpu0, server0, wall0 = cpu(proc.pid), cpu(server_pid), time.monotonic()
anon = watch_anon(proc.pid, seconds)
cpu1, server1, wall1 = cpu(proc.pid), cpu(server_pid), time.monotonic()
peak = peak_kb(proc.pid)
files = status_kb(proc.pid, "RssFile")
where = memory_map(proc.pid) if os.environ.get("NOCTIVA_MEMORY_MAP") else []
sent = time.monotonic()
proc.send_signal(signal.SIGTERM)
proc.wait(timeout=30)
ended = time.monotonic() - sent

ticks = (wall1 - wall0) / 0.150
log.seek(0)
times = [float(line.split()[-1]) for line in log if line.startswith("noctiva2: tick ")]
tick_text = tick_summary(times)
ms = lambda value: "-" if value is None else f"{value * 1000:.0f} ms"
print(f"{name:16} {size:10} {ms(black):>11}  {ms(frame):>11}  "
      f"{(cpu1 - cpu0) * 1000 / ticks:6.2f} ms  {(server1 - server0) * 1000 / ticks:7.2f} ms  "
      f"{peak / 1024:5.1f} MB  {anon / 1024:5.1f} MB  {files / 1024:5.1f} MB  "
      f"{ended * 1000:8.1f} ms    {tick_text}  (exit {proc.returncode})", flush=True)
for line in where:
    print(line, flush=True)
