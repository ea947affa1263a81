#!/usr/bin/python3
"""The web page in headless Firefox (Debian's firefox-esr, Gecko), driven
through WebDriver BiDi: the stage read back from the canvas and in screenshots
equals the render tool's frame for the same tick at 1920x1080 and 800x600 at
device scale 1, at device scale 2 and at 1.25, black everywhere else, and is
re-placed when the page changes size or scale (to 1.75 as well); it plays from
file://, also with its inline module wrapped into short lines; ticks come every
150 ms with no burst after a spell behind another tab; a key, a click and the
third pointer move enter and leave full screen.

  web_page_firefox_test.py PAGE RENDER_TOOL
"""
import os
import pathlib
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bidi import Browser  # noqa: E402
from page_checks import (RECORD_TICKS, Frames, check_background_tab, check_full_screen,  # noqa: E402
                         check_held_back, check_playing, check_replacement, check_scripted,
                         check_stills, check_wrapped, run_steps)

STILL_SIZES = ((1920, 1080, 1), (800, 600, 1), (320, 240, 2), (801, 601, 1.25))
NEW_SIZES = ((800, 600, 1), (400, 300, 2), (1024, 768, 1), (600, 400, 1), (1000, 700, 1.75),
             (960, 540, 1.5))


def check_playing_tab(browser, page, frames):
    tab = browser.open_tab(800, 600, 1)
    tab.add_start_script(RECORD_TICKS)
    check_playing(tab, page, frames)
    tab.close()


def check_input(browser, page):
    tab = browser.open_tab(800, 600, 1)
    check_full_screen(tab, page)
    check_scripted(tab, page)
    tab.close()


def main():
    page_file, render = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="noctiva2-firefox-test-")
    try:
        # The page from a folder of its own, as a visitor keeps the file.
        page_path = os.path.join(work, "noctiva2.html")
        shutil.copyfile(page_file, page_path)
        page = pathlib.Path(page_path).as_uri()
        frames = Frames(render, os.path.join(work, "frames"))
        browser = Browser()
        try:
            status = run_steps((
                ("stills", lambda: check_stills(browser.open_tab, page, frames, STILL_SIZES)),
                ("re-placement",
                 lambda: check_replacement(browser.open_tab, page, frames, NEW_SIZES)),
                ("wrapped", lambda: check_wrapped(browser.open_tab, page_path, work, frames)),
                ("playing", lambda: check_playing_tab(browser, page, frames)),
                ("held back", lambda: check_held_back(browser.open_tab, page, frames)),
                ("background tab", lambda: check_background_tab(browser, page, frames)),
                ("input", lambda: check_input(browser, page))))
        finally:
            browser.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
