# Prints how many pixels of the mouse pointer, as the X server shows it now,
# are not transparent: 0 while the pointer is hidden.
import ctypes
import ctypes.util


class CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes"))
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
display = x11.XOpenDisplay(None)
if not display:
    raise SystemExit("cannot open the display")
image = xfixes.XFixesGetCursorImage(display)
if not image:
    raise SystemExit("no cursor image")
image = image.contents
# Each pixel is ARGB in the low 32 bits of an unsigned long.
print(sum(1 for i in range(image.width * image.height) if (image.pixels[i] >> 24) & 0xFF))
