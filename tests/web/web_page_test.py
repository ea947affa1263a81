#!/usr/bin/python3
"""The web page in headless Chromium, as a visitor sees it: the stage read back
from the canvas and in screenshots equals the render tool's frame for the same
tick, byte for byte, at 1920x1080 and 800x600 at device scale 1, at device
scale 2 and at 1.25, black everywhere else, placed where the show places it and re-placed
when the page changes size or scale; it plays from file:// with the network
off and asks for nothing, also with its inline module wrapped into short lines;
ticks come every 150 ms by the page's clock with no burst after a hidden spell;
a key, a click and the third pointer move leave full screen, and a page a
script opened closes itself; two copies play at once.

  web_page_test.py PAGE RENDER_TOOL
"""
import os
import pathlib
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser, Tab  # noqa: E402
from page_checks import (RECORD_TICKS, TICK_MS, Frames, check, check_background_tab,  # noqa: E402
                         check_full_screen, check_held_back, check_playing, check_replacement,
                         check_scripted, check_stills, check_wrapped, read_stage, run_steps)

STILL_SIZES = ((1920, 1080, 1), (800, 600, 1), (320, 240, 2), (801, 601, 1.25))
NEW_SIZES = ((800, 600, 1), (400, 300, 2), (1024, 768, 1), (600, 400, 1), (1000, 700, 1.75),
             (960, 540, 1.5))


def check_offline(browser, page, frames):
    """From file:// with the network off: nothing requested but the page, and
    it plays as check_playing has it."""
    tab = browser.open_tab(800, 600, 1)
    tab.call("Network.enable")
    tab.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
             uploadThroughput=-1)
    tab.add_start_script(RECORD_TICKS)
    browser.events.clear()
    check_playing(tab, page, frames)
    requested = sorted({event["params"]["request"]["url"] for event in browser.events
                        if event.get("method") == "Network.requestWillBeSent"
                        and event.get("sessionId") == tab.session})
    check(requested == [page], f"the page asked for more than itself: {requested}")
    tab.close()


def check_input(browser, page):
    """Full screen on input in a tab, and a page a script opened (as an idle
    hook opens it) closes itself on input."""
    tab = browser.open_tab(800, 600, 1)
    check_full_screen(tab, page)
    check_scripted(tab, page)
    tab.close()


def check_copies(browser, page, frames):
    """Two copies at once, each in a window of its own, each playing its own show."""
    tabs = []
    for _ in range(2):
        target = browser.call("Target.createTarget", url="about:blank", newWindow=True)["targetId"]
        session = browser.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        tab = Tab(browser, target, session)
        tab.size(800, 600, 1)
        tabs.append(tab)
    started = []
    for tab in tabs:
        begun = time.monotonic()
        tab.go(page)
        started.append(begun)
    time.sleep(1.5)
    for number, tab in enumerate(tabs, 1):
        check(tab.evaluate("document.visibilityState") == "visible", f"copy {number} is hidden")
        shown, stage, _ = read_stage(tab)
        elapsed = (time.monotonic() - started[number - 1]) * 1000
        check(5 <= shown <= elapsed / TICK_MS + 1,
              f"copy {number} shows tick {shown} after {elapsed:.0f} ms")
        check(stage == frames[shown], f"copy {number}: the canvas is not the frame of tick {shown}")
    for tab in tabs:
        tab.close()


def main():
    page_file, render = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="noctiva2-web-test-")
    shots = os.environ.get("NOCTIVA_WEB_SHOTS")
    shot = (os.path.join(shots, "web-1920x1080-still40.png"), 1920, 1, 40) if shots else None
    try:
        # The page from a folder of its own, as a visitor keeps the file.
        page_path = os.path.join(work, "noctiva2.html")
        shutil.copyfile(page_file, page_path)
        page = pathlib.Path(page_path).as_uri()
        size = os.path.getsize(page_path)
        check(size <= 2 * 1024 * 1024, f"the page is {size} bytes, more than 2 MB")
        frames = Frames(render, os.path.join(work, "frames"))
        browser = Browser()
        try:
            status = run_steps((
                ("stills", lambda: check_stills(browser.open_tab, page, frames, STILL_SIZES, shot)),
                ("re-placement",
                 lambda: check_replacement(browser.open_tab, page, frames, NEW_SIZES)),
                ("wrapped", lambda: check_wrapped(browser.open_tab, page_path, work, frames)),
                ("playing", lambda: check_offline(browser, page, frames)),
                ("held back", lambda: check_held_back(browser.open_tab, page, frames)),
                ("background tab", lambda: check_background_tab(browser, page, frames)),
                ("input", lambda: check_input(browser, page)),
                ("copies", lambda: check_copies(browser, page, frames))))
        finally:
            browser.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return status


if __name__ == "__main__":
    sys.exit(main())
