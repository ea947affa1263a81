#!/usr/bin/env python3
"""Build step: turns a 32 x 32, 16-colour bitmap file into an icon file with
that one image, fully opaque, for the Windows program's resources.

    bmp_to_ico.py IN.bmp OUT.ico
"""
import struct
import sys


def convert(bmp: bytes) -> bytes:
    if bmp[:2] != b"BM" or len(bmp) < 54:
        raise ValueError("not a bitmap file")
    pixel_offset = struct.unpack_from("<I", bmp, 10)[0]
    header_size, width, height, planes, bits, compression = struct.unpack_from("<IiiHHI", bmp, 14)
    if header_size != 40 or (width, height, planes, bits, compression) != (32, 32, 1, 4, 0):
        raise ValueError("not an uncompressed bottom-up 32 x 32 bitmap of 16 colours")
    palette = bmp[54:54 + 16 * 4]
    colours = bmp[pixel_offset:pixel_offset + 32 * 16]
    if len(palette) != 64 or len(colours) != 32 * 16:
        raise ValueError("the file ends too early")
    mask = bytes(32 * 4)  # one bit a pixel, rows padded to 4 bytes; 0 is opaque
    image_size = len(colours) + len(mask)
    # The icon's bitmap header counts the colour rows and the mask rows together.
    info = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, image_size, 0, 0, 16, 0)
    image = info + palette + colours + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(image), 6 + 16)
    return directory + entry + image


def main() -> int:
    if len(sys.argv) != 3:
        print("usage: bmp_to_ico.py IN.bmp OUT.ico", file=sys.stderr)
        return 2
    try:
        with open(sys.argv[1], "rb") as source:
            icon = convert(source.read())
    except (OSError, ValueError) as error:
        print(f"bmp_to_ico: {sys.argv[1]}: {error}", file=sys.stderr)
        return 1
    with open(sys.argv[2], "wb") as target:
        target.write(icon)
    return 0


if __name__ == "__main__":
    sys.exit(main())
