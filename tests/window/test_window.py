# A window for the display mode to draw in, made the way a screen-saver daemon
# makes its own: at the top-left corner, grey (so that the black the display
# mode paints shows), of the screen's depth or 32 bits with an alpha channel,
# and resized, read or destroyed on command. Also the other windows of the
# show's tests: a desktop window of a colour of its own, or a plain window
# over everything that no window manager handles (override-redirect), as a
# screen locker's.
#
#   python3 test_window.py WIDTH HEIGHT [32] [override] [colour=RRGGBB]
# prints the window's id in decimal, then reads lines from standard input:
# "resize W H", "pixel X Y" (answered with the pixel's value in hex),
# "destroy", "focus" (takes the keyboard focus), "grab SECONDS" (holds the
# keyboard grabbed that long, as a window manager's shortcut does);
# it answers each with "ok" once the server has done it.
import ctypes
import ctypes.util
import sys
import time


class XVisualInfo(ctypes.Structure):
    _fields_ = [("visual", ctypes.c_void_p), ("visualid", ctypes.c_ulong),
                ("screen", ctypes.c_int), ("depth", ctypes.c_int), ("c_class", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong), ("colormap_size", ctypes.c_int),
                ("bits_per_rgb", ctypes.c_int)]


class XSetWindowAttributes(ctypes.Structure):
    _fields_ = [("background_pixmap", ctypes.c_ulong), ("background_pixel", ctypes.c_ulong),
                ("border_pixmap", ctypes.c_ulong), ("border_pixel", ctypes.c_ulong),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("colormap", ctypes.c_ulong),
                ("cursor", ctypes.c_ulong)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_uint32))]


x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XCreateSimpleWindow.restype = ctypes.c_ulong
x11.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                    ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                    ctypes.c_ulong]
x11.XMatchVisualInfo.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                 ctypes.POINTER(XVisualInfo)]
x11.XCreateColormap.restype = ctypes.c_ulong
x11.XCreateColormap.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p, ctypes.c_int]
x11.XCreateWindow.restype = ctypes.c_ulong
x11.XCreateWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_void_p, ctypes.c_ulong,
                              ctypes.POINTER(XSetWindowAttributes)]
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
for name in ("XMapWindow", "XDestroyWindow"):
    getattr(x11, name).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XChangeWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                        ctypes.POINTER(XSetWindowAttributes)]
x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
x11.XGrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_int, ctypes.c_ulong]
x11.XUngrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]

display = x11.XOpenDisplay(None)
if not display:
    raise SystemExit("cannot open the display")
width, height = int(sys.argv[1]), int(sys.argv[2])
options = sys.argv[3:]
colour = 0x808080
for option in options:
    if option.startswith("colour="):
        colour = int(option[len("colour="):], 16)
root = x11.XDefaultRootWindow(display)
if "32" in options:
    TRUE_COLOR, ALLOC_NONE, INPUT_OUTPUT = 4, 0, 1
    CW_BACK_PIXEL, CW_BORDER_PIXEL, CW_COLORMAP = 1 << 1, 1 << 3, 1 << 13
    info = XVisualInfo()
    if not x11.XMatchVisualInfo(display, 0, 32, TRUE_COLOR, ctypes.byref(info)):
        raise SystemExit("no 32-bit visual")
    attributes = XSetWindowAttributes()
    attributes.background_pixel = 0xFF808080
    attributes.colormap = x11.XCreateColormap(display, root, info.visual, ALLOC_NONE)
    window = x11.XCreateWindow(display, root, 0, 0, width, height, 0, 32, INPUT_OUTPUT,
                               info.visual, CW_BACK_PIXEL | CW_BORDER_PIXEL | CW_COLORMAP,
                               ctypes.byref(attributes))
else:
    window = x11.XCreateSimpleWindow(display, root, 0, 0, width, height, 0, 0, colour)
if "override" in options:
    CW_OVERRIDE_REDIRECT = 1 << 9
    attributes = XSetWindowAttributes()
    attributes.override_redirect = 1
    x11.XChangeWindowAttributes(display, window, CW_OVERRIDE_REDIRECT, ctypes.byref(attributes))
x11.XMapWindow(display, window)
x11.XSync(display, 0)
print(window, flush=True)
for line in sys.stdin:
    words = line.split()
    answer = "ok"
    if words[:1] == ["resize"]:
        x11.XResizeWindow(display, window, int(words[1]), int(words[2]))
    elif words[:1] == ["pixel"]:
        ALL_PLANES, Z_PIXMAP = 0xFFFFFFFF, 2
        image = x11.XGetImage(display, window, int(words[1]), int(words[2]), 1, 1, ALL_PLANES,
                              Z_PIXMAP)
        answer = f"{image.contents.data[0]:08x}"
    elif words[:1] == ["destroy"]:
        x11.XDestroyWindow(display, window)
    elif words[:1] == ["focus"]:
        REVERT_TO_POINTER_ROOT, CURRENT_TIME = 1, 0
        x11.XSetInputFocus(display, window, REVERT_TO_POINTER_ROOT, CURRENT_TIME)
    elif words[:1] == ["grab"]:
        GRAB_MODE_ASYNC, CURRENT_TIME, GRAB_SUCCESS = 1, 0, 0
        status = x11.XGrabKeyboard(display, root, 0, GRAB_MODE_ASYNC, GRAB_MODE_ASYNC,
                                   CURRENT_TIME)
        x11.XSync(display, 0)
        time.sleep(float(words[1]))
        x11.XUngrabKeyboard(display, CURRENT_TIME)
        if status != GRAB_SUCCESS:
            answer = f"grab failed: {status}"
    x11.XSync(display, 0)
    print(answer, flush=True)
