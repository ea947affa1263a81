# A window for the display mode to draw in, made the way a screen-saver daemon
# makes its own: at the top-left corner, grey (so that the black the display
# mode paints shows), and resized or destroyed on command.
#
#   python3 test_window.py WIDTH HEIGHT
# prints the window's id in decimal, then reads lines from standard input:
# "resize W H", "destroy"; it answers each with "ok" once the server has done it.
import ctypes
import ctypes.util
import sys

x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XCreateSimpleWindow.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                    ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                    ctypes.c_ulong]
for name in ("XMapWindow", "XDestroyWindow"):
    getattr(x11, name).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

display = x11.XOpenDisplay(None)
if not display:
    raise SystemExit("cannot open the display")
width, height = int(sys.argv[1]), int(sys.argv[2])
window = x11.XCreateSimpleWindow(display, x11.XDefaultRootWindow(display), 0, 0, width, height,
                                 0, 0, 0x808080)
x11.XMapWindow(display, window)
x11.XSync(display, 0)
print(window, flush=True)
for line in sys.stdin:
    words = line.split()
    if words[:1] == ["resize"]:
        x11.XResizeWindow(display, window, int(words[1]), int(words[2]))
    elif words[:1] == ["destroy"]:
        x11.XDestroyWindow(display, window)
    x11.XSync(display, 0)
    print("ok", flush=True)
