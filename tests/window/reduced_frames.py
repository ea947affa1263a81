# Prints the SHA-1 of each raw 8-bit RGB file's pixels with every channel
# reduced to its top bits, as a screen of that many bits shows them and a
# screenshot reads them back (the bits followed by zeros).
#
#   python3 reduced_frames.py RED_BITS GREEN_BITS BLUE_BITS FILE...
import hashlib
import sys

bits = [min(8, int(b)) for b in sys.argv[1:4]]
tables = [bytes(level & (0xFF << (8 - n)) & 0xFF for level in range(256)) for n in bits]
for name in sys.argv[4:]:
    data = open(name, "rb").read()
    reduced = bytearray(len(data))
    for channel in range(3):
        reduced[channel::3] = data[channel::3].translate(tables[channel])
    print(hashlib.sha1(reduced).hexdigest())
