#!/usr/bin/python3
"""The web page in WebKit (WebKitGTK's web view, the engine of Safari and of
the web views macOS screen-saver modules show a page in), on a private virtual
X server: a plain web view that loads the page from file:// and gets no input
at all plays it at once, the X screen black with the render tool's frames
where the show places them, tick after tick; the stage read back from the
canvas and on the X screen equals the render tool's frame at 1920x1080 and
800x600 at device scale 1 and at device scale 2 (GTK 3 has whole scales only),
black elsewhere, and is re-placed when the window changes size; it plays with
its inline module wrapped into short lines; ticks come every 150 ms with no
burst after a spell with the window unmapped; a key, a click and the third
pointer move, sent through the X server, enter and leave full screen.

  web_page_webkit_test.py PAGE RENDER_TOOL
"""
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import webkit_view  # noqa: E402
from page_checks import (FRAMES, RECORD_TICKS, Frames, check, check_full_screen,  # noqa: E402
                         check_held_back, check_playing, check_replacement, check_scripted,
                         check_stills, check_unseen, check_wrapped, expected_screen, placed,
                         run_steps)

STILL_SIZES = ((1920, 1080, 1), (800, 600, 1))
STILL_SIZES_2 = ((320, 240, 2), (960, 540, 2))
NEW_SIZES = ((800, 600, 1), (1024, 768, 1), (600, 400, 1), (641, 481, 1))


def shown_tick(pixels, width, height, frames, after=0):
    """The tick (after the given one) whose frame the screen shows where the show
    places it, black elsewhere; None when none does."""
    for tick in range(after + 1, min(after + 60, FRAMES + 1)):
        x, y = placed(frames.placements[tick], width, height)
        if pixels == expected_screen(width, height, frames[tick], x, y):
            return tick
    return None


def check_untouched(frames, page):
    """A web view that loads the page and is never touched, as a screen-saver
    module shows it: nothing is asked of anyone, no script is run in it from
    outside; the X screen shows the show's frames, one tick after another."""
    view = webkit_view.View(800, 600)
    view.view.load_uri(page)
    # The first frame, once the page has loaded and its module compiled (the
    # view is its own white, then the page's black, before that).
    first = None
    deadline = time.monotonic() + 10
    while first is None and time.monotonic() < deadline:
        view.pause(0.2)
        width, height, pixels = webkit_view.screen(800, 600)
        if pixels != bytes(len(pixels)):
            first = shown_tick(pixels, width, height, frames)
    seen = [first]
    if check(first is not None, "untouched view: no frame of the show on the screen"):
        for _ in range(2):
            view.pause(1.0)
            width, height, pixels = webkit_view.screen(800, 600)
            tick = shown_tick(pixels, width, height, frames, seen[-1])
            if not check(tick is not None, f"untouched view: the screen a second after tick "
                         f"{seen[-1]} is no later frame of the show"):
                break
            seen.append(tick)
    if len(seen) == 3:
        # About 6.7 ticks a second: the show keeps its pace.
        check(all(2 <= b - a <= 9 for a, b in zip(seen, seen[1:])),
              f"untouched view: ticks {seen} a second apart")
    view.close()


def check_out_of_sight(frames, page):
    """A web view whose window is never mapped calls the page hidden from the start."""
    view = webkit_view.View(800, 600, mapped=False)
    view.add_start_script(RECORD_TICKS)
    check_unseen(view, page, frames)
    view.close()


def check_playing_view(page, frames):
    view = webkit_view.View(800, 600)
    view.add_start_script(RECORD_TICKS)
    check_playing(view, page, frames)
    view.close()


def check_input(page):
    view = webkit_view.View(800, 600)
    check_full_screen(view, page)
    check_scripted(view, page)
    view.close()


def scale_two(page, folder):
    """The stills at device scale 2, in a process of their own (GTK takes its
    scale once, when it opens the display)."""
    webkit_view.start_display(1920, 1080, 2)
    try:
        frames = Frames(None, folder)
        return run_steps((("stills at scale 2",
                           lambda: check_stills(webkit_view.View, page, frames, STILL_SIZES_2)),))
    finally:
        webkit_view.stop_display()


def main():
    if sys.argv[1] == "--scale-two":
        return scale_two(sys.argv[2], sys.argv[3])
    page_file, render = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="noctiva2-webkit-test-")
    try:
        # The page from a folder of its own, as a visitor keeps the file.
        page_path = os.path.join(work, "noctiva2.html")
        shutil.copyfile(page_file, page_path)
        page = pathlib.Path(page_path).as_uri()
        folder = os.path.join(work, "frames")
        frames = Frames(render, folder)
        webkit_view.keep_home(work)
        webkit_view.start_display(1920, 1080, 1)
        try:
            status = run_steps((
                ("untouched", lambda: check_untouched(frames, page)),
                ("out of sight", lambda: check_out_of_sight(frames, page)),
                ("stills", lambda: check_stills(webkit_view.View, page, frames, STILL_SIZES)),
                ("re-placement",
                 lambda: check_replacement(webkit_view.View, page, frames, NEW_SIZES)),
                ("wrapped", lambda: check_wrapped(webkit_view.View, page_path, work, frames)),
                ("playing", lambda: check_playing_view(page, frames)),
                ("held back", lambda: check_held_back(webkit_view.View, page, frames)),
                ("input", lambda: check_input(page))))
        finally:
            webkit_view.stop_display()
        two = subprocess.run([sys.executable, os.path.abspath(__file__), "--scale-two", page,
                              folder])
        if two.returncode != 0:
            print("FAIL: the checks at device scale 2 failed", flush=True)
            status = 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
