#!/usr/bin/env python3
"""Which tick of the render tool's show a screenshot's preview shows.
    preview_frame.py SHOT X Y W H SCREEN TRACE FRAME_DIR
The render tool's run (--screen SCREEN --trace --png FRAME_DIR, its trace in
TRACE) gives each tick's stage and where it went on the screen; each tick's
whole screen is put together from them (black where a tick blanked it), shrunk
to W x H by averaging as the preview draws it, and compared with the preview,
looked for near (X, Y) in SHOT: the accessibility tree places it within the
window's frame, which not every system counts in. Prints the nearest tick,
the mean difference from it in levels over all channels, and where the
preview was found."""
import re
import sys

import numpy
from PIL import Image

SLACK = 16  # how far the preview may lie from (X, Y), in pixels


def screens(trace_path, frame_dir, width, height):
    """Each tick's screen, as the render tool's show left it."""
    screen = numpy.zeros((height, width, 3), dtype=numpy.uint8)
    tick = 0
    with open(trace_path) as trace:
        for line in trace:
            words = line.split()
            if words[0] == "tick":
                tick = int(words[1])
            elif words == ["clear", "4"]:
                screen[:] = 0
            elif words[0] == "present":
                x, y = int(words[1]), int(words[2])
                stage = numpy.asarray(Image.open(f"{frame_dir}/frame-{tick:06d}.png").convert("RGB"))
                # The part of the stage that falls on the screen.
                left, top = max(x, 0), max(y, 0)
                right = min(x + stage.shape[1], width)
                bottom = min(y + stage.shape[0], height)
                if left < right and top < bottom:
                    screen[top:bottom, left:right] = stage[top - y:bottom - y, left - x:right - x]
                yield tick, screen


def main():
    shot_path, x, y, w, h = sys.argv[1], *map(int, sys.argv[2:6])
    width, height = map(int, sys.argv[6].split("x"))
    shot = numpy.asarray(Image.open(shot_path).convert("RGB"), dtype=numpy.int16)
    previews = {tick: numpy.asarray(Image.fromarray(screen).resize((w, h), Image.BOX),
                                    dtype=numpy.int16)
                for tick, screen in screens(sys.argv[7], sys.argv[8], width, height)}

    def region(dx, dy):
        top, left = y + dy, x + dx
        if top < 0 or left < 0 or top + h > shot.shape[0] or left + w > shot.shape[1]:
            return None
        return shot[top:top + h, left:left + w]

    def nearest(part):
        return min(((n, numpy.abs(part - p).mean()) for n, p in previews.items()),
                   key=lambda found: found[1])

    # The nearest tick where the tree says, then the place where that tick
    # fits best, then the nearest tick there.
    tick, _ = nearest(region(0, 0))
    offsets = [(dx, dy) for dy in range(-SLACK, SLACK + 1) for dx in range(-SLACK, SLACK + 1)
               if region(dx, dy) is not None]
    dx, dy = min(offsets, key=lambda o: numpy.abs(region(*o) - previews[tick]).mean())
    tick, distance = nearest(region(dx, dy))
    print(tick, f"{distance:.2f}", x + dx, y + dy)


main()
