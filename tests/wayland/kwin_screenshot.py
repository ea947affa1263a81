#!/usr/bin/env python3
"""Writes one of KWin's outputs, in its device pixels, as a PPM image to
standard output: org.kde.KWin.ScreenShot2.CaptureScreen with native-resolution
on the session bus, the pixels read from the pipe it writes them into.
    kwin_screenshot.py OUTPUT_NAME [cursor] > shot.ppm
With "cursor", the pointer is drawn in.
KWin must run with KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1."""
import os
import sys

import dbus

# QImage formats KWin sends: 32-bit pixels, blue first in memory.
FORMATS_32 = {4, 5, 6}  # RGB32, ARGB32, ARGB32_Premultiplied


def main():
    name = sys.argv[1]
    bus = dbus.SessionBus()
    shot = dbus.Interface(bus.get_object("org.kde.KWin", "/org/kde/KWin/ScreenShot2"),
                          "org.kde.KWin.ScreenShot2")
    read_end, write_end = os.pipe()
    options = {"native-resolution": dbus.Boolean(True),
               "include-cursor": dbus.Boolean(sys.argv[2:] == ["cursor"])}
    results = shot.CaptureScreen(name, options,
                                 dbus.types.UnixFd(write_end))
    os.close(write_end)
    data = bytearray()
    with os.fdopen(read_end, "rb") as pipe:
        while chunk := pipe.read(1 << 20):
            data += chunk
    width, height = int(results["width"]), int(results["height"])
    stride, image_format = int(results["stride"]), int(results["format"])
    if image_format not in FORMATS_32 or len(data) < stride * height:
        sys.exit(f"kwin_screenshot: format {image_format}, {len(data)} bytes for "
                 f"{width}x{height} (stride {stride})")
    out = bytearray(b"P6\n%d %d\n255\n" % (width, height))
    for y in range(height):
        row = data[y * stride:y * stride + width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3] = row[2::4]
        rgb[1::3] = row[1::4]
        rgb[2::3] = row[0::4]
        out += rgb
    sys.stdout.buffer.write(out)


if __name__ == "__main__":
    main()
