#!/usr/bin/python3
"""The web page in headless Chromium, as a visitor sees it: the stage read back
from the canvas and in screenshots equals the render tool's frame for the same
tick, byte for byte, at 1920x1080 and 800x600 at device scale 1, at device
scale 2 and at 1.25, black everywhere else, placed where the show places it and re-placed
when the page changes size or scale; it plays from file:// with the network
off and asks for nothing; ticks come every 150 ms by the page's clock with no
burst after a hidden spell; a key, a click and the third pointer move leave
full screen, and a page a script opened closes itself; two copies play at once.

  web_page_test.py PAGE RENDER_TOOL
"""
import base64
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from devtools import Browser, Tab, read_png  # noqa: E402

STAGE_W, STAGE_H = 640, 480
TICK_MS = 150
# Ticks of the first loop shown at each placement: right (2), centre (1), left (0).
STILLS = {40: 2, 120: 1, 220: 0}
FRAMES = max(STILLS) + 20

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message, flush=True)
    return condition


def placed(placement, width, height):
    """The stage's corner on a screen, rounded as the show rounds (half to even)."""
    return round(placement * (width - STAGE_W) * 0.5), round((height - STAGE_H) * 0.5)


class Frames:
    """The render tool's stage of every tick, as RGB bytes, read when first asked for."""

    def __init__(self, render, folder):
        self.folder = folder
        subprocess.run([render, "--ticks", str(FRAMES), "--png", folder], check=True,
                       stdout=subprocess.DEVNULL)
        self.cache = {}

    def __getitem__(self, tick):
        if tick not in self.cache:
            path = os.path.join(self.folder, f"frame-{tick:06d}.png")
            width, height, pixels = read_png(pathlib.Path(path).read_bytes())
            assert (width, height) == (STAGE_W, STAGE_H)
            self.cache[tick] = pixels
        return self.cache[tick]


READ_STAGE = """(() => {
  const canvas = document.getElementById("stage");
  const data = canvas.getContext("2d").getImageData(0, 0, 640, 480).data;
  let text = "";
  for (let i = 0; i < data.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
  }
  return { tick: Number(canvas.dataset.tick), pixels: btoa(text) };
})()"""


def read_stage(tab):
    """The tick the page shows and its canvas as RGB bytes, read in one go."""
    value = tab.evaluate(READ_STAGE)
    rgba = bytearray(base64.b64decode(value["pixels"]))
    opaque = all(alpha == 255 for alpha in rgba[3::4])
    del rgba[3::4]
    return value["tick"], bytes(rgba), opaque


def differences(got, want, width):
    count = sum(1 for i in range(0, len(want), 3) if got[i:i + 3] != want[i:i + 3])
    first = next(i for i in range(0, len(want), 3) if got[i:i + 3] != want[i:i + 3]) // 3
    return f"{count} pixels differ, the first at ({first % width}, {first // width})"


def expected_screen(width, height, frame, x, y):
    """Black, with the stage at (x, y), cut off where the screen ends."""
    screen = bytearray(width * height * 3)
    left, right = max(x, 0), min(x + STAGE_W, width)
    for row in range(max(y, 0), min(y + STAGE_H, height)):
        source = ((row - y) * STAGE_W + (left - x)) * 3
        screen[(row * width + left) * 3:(row * width + right) * 3] = \
            frame[source:source + (right - left) * 3]
    return bytes(screen)


def check_screen(tab, width, height, frame, placement, what):
    """The screenshot, in device pixels: the stage where the show puts it, black elsewhere."""
    got_w, got_h, pixels = tab.screenshot()
    if not check((got_w, got_h) == (width, height),
                 f"{what}: screenshot is {got_w}x{got_h}, not {width}x{height}"):
        return
    x, y = placed(placement, width, height)
    want = expected_screen(width, height, frame, x, y)
    check(pixels == want, f"{what}: the screen is not black with the stage at ({x}, {y}): "
          + (differences(pixels, want, width) if pixels != want else ""))
    return pixels


def check_stills(browser, page, frames, shots):
    """?still=N at each size and scale: canvas and screenshot equal the render tool's frame."""
    for width, height, scale in ((1920, 1080, 1), (800, 600, 1), (320, 240, 2), (801, 601, 1.25)):
        tab = browser.open_tab(width, height, scale)
        device = (round(width * scale), round(height * scale))
        for tick, placement in STILLS.items():
            what = f"still={tick} at {width}x{height} scale {scale}"
            tab.go(f"{page}?still={tick}")
            tab.wait_for("document.getElementById('stage').style.visibility === 'visible'")
            shown, stage, opaque = read_stage(tab)
            check(shown == tick, f"{what}: shows tick {shown}")
            check(opaque, f"{what}: the stage is not opaque")
            check(stage == frames[tick],
                  f"{what}: the canvas differs from the frame: "
                  + (differences(stage, frames[tick], STAGE_W) if stage != frames[tick] else ""))
            pixels = check_screen(tab, *device, frames[tick], placement, what)
            if shots and pixels is not None and scale == 1 and width == 1920 and tick == 40:
                subprocess.run(["convert", "-size", f"{device[0]}x{device[1]}", "-depth", "8",
                                "rgb:-", os.path.join(shots, "web-1920x1080-still40.png")],
                               input=pixels, check=True)
        # Before its first tick the show has drawn nothing: the page is black.
        tab.go(f"{page}?still=0")
        got_w, got_h, pixels = tab.screenshot()
        check(pixels == bytes(got_w * got_h * 3), f"still=0 at {width}x{height}: not all black")
        tab.close()


def check_replacement(browser, page, frames):
    """A still re-placed at once when the page changes size or device scale."""
    tick = 40
    tab = browser.open_tab(1920, 1080, 1)
    tab.go(f"{page}?still={tick}")
    tab.wait_for("document.getElementById('stage').style.visibility === 'visible'")
    check_screen(tab, 1920, 1080, frames[tick], STILLS[tick], "before resizing")
    for width, height, scale in ((800, 600, 1), (400, 300, 2), (1024, 768, 1), (600, 400, 1),
                                 (1000, 700, 1.75)):
        tab.size(width, height, scale)
        device = (round(width * scale), round(height * scale))
        expect = "(%d, %d)" % placed(STILLS[tick], *device)
        # The page hears of the new size before the next frame is painted.
        settle(tab)
        check_screen(tab, *device, frames[tick], STILLS[tick],
                     f"re-placed at {width}x{height} scale {scale} to {expect}")
    tab.close()


RECORD_TICKS = """
window.recordedTicks = [];
document.addEventListener("DOMContentLoaded", () => {
  const canvas = document.getElementById("stage");
  new MutationObserver(() => {
    const tick = Number(canvas.dataset.tick);
    const last = recordedTicks[recordedTicks.length - 1];
    if (tick > 0 && (!last || last[0] !== tick)) {
      recordedTicks.push([tick, performance.now(), document.visibilityState]);
    }
  }).observe(canvas, { attributes: true, attributeFilter: ["data-tick"] });
});
"""


def check_beats(ticks, what):
    """Ticks on a 150 ms beat: a tick may come late (a busy machine) and the
    next then keeps the beat, so between any two ticks k and j there are at
    most (time between them) / 150 + 1 beats; a burst of catch-up ticks would
    have more. Most come 150 ms apart, one after another."""
    for k in range(len(ticks)):
        for j in range(k + 1, len(ticks)):
            gap = ticks[j][1] - ticks[k][1]
            if (j - k) * TICK_MS > gap + TICK_MS + 10:
                check(False, f"{what}: {j - k} ticks in {gap:.0f} ms, from tick {ticks[k][0]}")
                return
    intervals = sorted(b[1] - a[1] for a, b in zip(ticks, ticks[1:]))
    if intervals:
        median = intervals[len(intervals) // 2]
        check(abs(median - TICK_MS) < 15, f"{what}: ticks {median:.0f} ms apart, not 150")
    numbers = [tick for tick, _, _ in ticks]
    check(numbers == list(range(numbers[0], numbers[0] + len(numbers))),
          f"{what}: ticks not one after another: {numbers}")


def check_playing(browser, page, frames):
    """From file:// with the network off: nothing requested but the page, ticks on
    the 150 ms beat, the stage the frame of its tick; after a hidden spell no
    tick was drawn meanwhile and the show carries on without a burst."""
    tab = browser.open_tab(800, 600, 1)
    tab.call("Network.enable")
    tab.call("Network.emulateNetworkConditions", offline=True, latency=0, downloadThroughput=-1,
             uploadThroughput=-1)
    tab.call("Page.addScriptToEvaluateOnNewDocument", source=RECORD_TICKS)
    browser.events.clear()
    tab.go(page)
    time.sleep(3.2)
    requested = sorted({event["params"]["request"]["url"] for event in browser.events
                        if event.get("method") == "Network.requestWillBeSent"
                        and event.get("sessionId") == tab.session})
    check(requested == [page], f"the page asked for more than itself: {requested}")
    shown, stage, _ = read_stage(tab)
    check(shown >= 1 and stage == frames[shown], f"playing: the canvas is not the frame of tick {shown}")
    ticks = tab.evaluate("recordedTicks")
    check(len(ticks) >= 15, f"only {len(ticks)} ticks in 3.2 s")
    if ticks:
        check(ticks[0][0] == 1, f"the first tick recorded is {ticks[0][0]}")
        check_beats(ticks, "playing")

    # A hidden spell: another tab in front for 1.5 s.
    other = browser.open_tab(800, 600, 1)
    check(tab.evaluate("document.visibilityState") == "hidden",
          "the page behind another tab is not hidden")
    time.sleep(1.5)
    browser.call("Target.activateTarget", targetId=tab.target)
    tab.wait_for("document.visibilityState === 'visible'", 5)
    shown_at = tab.evaluate("performance.now()")
    time.sleep(1.0)
    other.close()
    ticks = tab.evaluate("recordedTicks")
    check(all(state == "visible" for _, _, state in ticks),
          f"ticks drawn while hidden: {[t for t in ticks if t[2] != 'visible']}")
    spells = [n for n in range(1, len(ticks)) if ticks[n][1] - ticks[n - 1][1] > 1000]
    if check(len(spells) == 1, f"not one pause in the ticks while hidden: {spells}"):
        after = ticks[spells[0]:]
        check(after[0][1] - shown_at < TICK_MS + 100,
              f"the first tick came {after[0][1] - shown_at:.0f} ms after the page showed again")
        first_second = [t for t in after if t[1] - after[0][1] < 1000]
        check(3 <= len(first_second) <= 8,
              f"{len(first_second)} ticks in the second after the hidden spell")
        # The tick that missed its beats starts the beat again: no second one right after it.
        if len(after) > 1:
            check(after[1][1] - after[0][1] > TICK_MS - 10,
                  f"a tick {after[1][1] - after[0][1]:.0f} ms after the first after the spell")
        check_beats(ticks[:spells[0]], "before the hidden spell")
        check_beats(after, "after the hidden spell")
    numbers = [t[0] for t in ticks]
    check(numbers == list(range(1, len(numbers) + 1)), f"the ticks do not carry on: {numbers}")
    shown, stage, _ = read_stage(tab)
    check(stage == frames[shown], f"after the hidden spell: the canvas is not the frame of tick {shown}")
    tab.close()


def key(tab, letter):
    code = ord(letter.upper())
    tab.call("Input.dispatchKeyEvent", type="keyDown", key=letter, code="Key" + letter.upper(),
             text=letter, windowsVirtualKeyCode=code)
    tab.call("Input.dispatchKeyEvent", type="keyUp", key=letter, code="Key" + letter.upper(),
             windowsVirtualKeyCode=code)


def click(tab, x, y):
    tab.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
    tab.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", clickCount=1)


def move(tab, x, y):
    tab.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)


FULL = "document.fullscreenElement !== null"
NOT_FULL = "document.fullscreenElement === null"


def check_becomes(tab, state, message):
    """Checks that the page's state (FULL, NOT_FULL) comes within 5 s."""
    try:
        tab.wait_for(state, 5)
    except RuntimeError:
        check(False, message)


def settle(tab):
    """Lets the page's events run before the next check."""
    tab.evaluate("new Promise((done) => requestAnimationFrame(() => setTimeout(done, 50)))")


def check_input(browser, page):
    """In a tab the show plays; a key or a click enters full screen, and there a
    key, a button or the third move of the pointer leaves it; repeated positions
    do not count. A page a script opened closes itself on such input."""
    tab = browser.open_tab(800, 600, 1)
    tab.go(page)
    tab.wait_for("Number(document.getElementById('stage').dataset.tick) >= 1")
    check(tab.evaluate("getComputedStyle(document.body).cursor") == "none", "the pointer is shown")
    move(tab, 300, 200)
    move(tab, 310, 220)
    move(tab, 330, 240)
    settle(tab)
    check(tab.evaluate(NOT_FULL), "moves in a tab entered full screen")
    key(tab, "a")
    check_becomes(tab, FULL, "a key did not enter full screen")
    settle(tab)
    key(tab, "b")
    check_becomes(tab, NOT_FULL, "a key in full screen did not leave it")

    # The click enters at (0, 0), so that a position report there does not count.
    click(tab, 0, 0)
    check_becomes(tab, FULL, "a click did not enter full screen")
    settle(tab)
    for x, y in ((5, 5), (5, 5), (9, 9), (9, 9)):
        move(tab, x, y)
    settle(tab)
    check(tab.evaluate(FULL), "two moves (and two repeats) left full screen")
    move(tab, 12, 14)
    check_becomes(tab, NOT_FULL, "the third move did not leave full screen")

    click(tab, 0, 0)
    try:
        tab.wait_for(FULL, 5)
        settle(tab)
        tab.call("Input.dispatchMouseEvent", type="mousePressed", x=0, y=0, button="right",
                 clickCount=1)
        tab.call("Input.dispatchMouseEvent", type="mouseReleased", x=0, y=0, button="right",
                 clickCount=1)
        tab.wait_for(NOT_FULL, 5)
    except RuntimeError:
        check(False, "a button in full screen did not leave it")
    before = tab.evaluate("Number(document.getElementById('stage').dataset.tick)")
    time.sleep(0.5)
    after = tab.evaluate("Number(document.getElementById('stage').dataset.tick)")
    check(after > before, "the show stopped when full screen ended")

    # A page opened by a script (as an idle hook opens it): input closes it.
    targets_before = {t["targetId"] for t in browser.call("Target.getTargets")["targetInfos"]}
    tab.evaluate(f"void window.open({page!r}, '_blank', 'popup')", gesture=True)
    opened = None
    deadline = time.monotonic() + 10
    while opened is None and time.monotonic() < deadline:
        for info in browser.call("Target.getTargets")["targetInfos"]:
            # Attached once it shows the page: its first document, about:blank, goes.
            if info["targetId"] not in targets_before and info["url"] == page:
                opened = info["targetId"]
        time.sleep(0.05)
    if not check(opened is not None, "window.open opened no page"):
        tab.close()
        return
    session = browser.call("Target.attachToTarget", targetId=opened, flatten=True)["sessionId"]
    popup = Tab(browser, opened, session)
    popup.wait_for("document.readyState === 'complete' && "
                   "Number(document.getElementById('stage').dataset.tick) >= 1")
    code = ord("C")
    popup.call("Input.dispatchKeyEvent", type="keyDown", key="c", code="KeyC", text="c",
               windowsVirtualKeyCode=code)
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        if opened not in {t["targetId"] for t in browser.call("Target.getTargets")["targetInfos"]}:
            break
        time.sleep(0.05)
    else:
        check(False, "the page a script opened did not close on a key")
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
            for name, run in (("stills", lambda: check_stills(browser, page, frames, shots)),
                              ("re-placement", lambda: check_replacement(browser, page, frames)),
                              ("playing", lambda: check_playing(browser, page, frames)),
                              ("input", lambda: check_input(browser, page)),
                              ("copies", lambda: check_copies(browser, page, frames))):
                started = time.monotonic()
                try:
                    run()
                except Exception as error:  # a step that broke is a failure of its own
                    check(False, f"{name}: {error}")
                print(f"{name}: {time.monotonic() - started:.1f} s", flush=True)
        finally:
            browser.close()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"{'FAILED' if failures else 'ok'}: {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
