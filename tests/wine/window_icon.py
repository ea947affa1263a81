# Checks that a window's 32 x 32 icon, as the X server holds it, shows exactly
# the pixels of one of the painter's icon files: prints the number of pixels
# that differ (0 when the icon is that picture).
#   window_icon.py XPROP_OUTPUT ICON.bmp
# XPROP_OUTPUT is `xprop -f _NET_WM_ICON 32x ' $0+' _NET_WM_ICON`: the width,
# the height and the ARGB pixels of each size, top row first.
import struct
import sys

values = [int(v, 16) for v in open(sys.argv[1]).read().split(")", 1)[1].replace(",", " ").split()]
icon = None
while len(values) >= 2:
    width, height = values[0], values[1]
    if (width, height) == (32, 32):
        icon = values[2:2 + 32 * 32]
        break
    values = values[2 + width * height:]
if icon is None:
    sys.exit("the window has no 32 x 32 icon")

bmp = open(sys.argv[2], "rb").read()
offset = struct.unpack_from("<I", bmp, 10)[0]
palette = [struct.unpack_from("<BBB", bmp, 54 + 4 * i) for i in range(16)]
differing = 0
for y in range(32):
    row = bmp[offset + (31 - y) * 16:offset + (32 - y) * 16]  # bottom-up, 4 bits a pixel
    for x in range(32):
        index = (row[x // 2] >> (4 if x % 2 == 0 else 0)) & 0xF
        blue, green, red = palette[index]
        if icon[y * 32 + x] != (0xFF << 24 | red << 16 | green << 8 | blue):
            differing += 1
print(differing)
