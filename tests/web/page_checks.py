"""What the web page's tests check in every browser engine: the stage equals
the render tool's frame of the same tick at several sizes and device scales,
black everywhere else; it is re-placed when the page changes size or scale;
it plays on the 150 ms beat with no burst after a hidden spell; a key or a
click enters full screen and a key, a button or the third move leaves it.

Each engine's driver gives a view with these methods:
  go(url), evaluate(expression), wait_for(expression, seconds), pause(seconds),
  size(width, height, scale), screenshot() -> (width, height, RGB bytes),
  add_start_script(source), hide(), show(), key(letter), click(x, y, button),
  move(x, y), close().
"""
import base64
import ctypes
import os
import pathlib
import re
import signal
import subprocess
import time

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


def read_png(data):
    """(width, height, RGB bytes) of a PNG, decoded by ImageMagick."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR", "not a PNG"
    width, height = int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")
    pixels = subprocess.run(["convert", "png:-", "-depth", "8", "rgb:-"], input=data,
                            capture_output=True, check=True).stdout
    assert len(pixels) == width * height * 3, "the PNG did not decode"
    return width, height, pixels


class Frames:
    """The render tool's stage of every tick, as RGB bytes, read when first
    asked for, and the placement each tick sets."""

    def __init__(self, render, folder):
        """render=None takes the frames another run wrote to the folder."""
        self.folder = folder
        trace = ""
        if render is not None:
            trace = subprocess.run([render, "--ticks", str(FRAMES), "--png", folder, "--trace"],
                                   check=True, stdout=subprocess.PIPE, text=True).stdout
        self.placements = {}
        tick = 0
        for line in trace.splitlines():
            fields = line.split()
            if fields[0] == "tick":
                tick = int(fields[1])
            elif fields[0] == "place":
                self.placements[tick] = int(fields[1])
        self.cache = {}

    def __getitem__(self, tick):
        if tick not in self.cache:
            path = os.path.join(self.folder, f"frame-{tick:06d}.png")
            width, height, pixels = read_png(pathlib.Path(path).read_bytes())
            assert (width, height) == (STAGE_W, STAGE_H)
            self.cache[tick] = pixels
        return self.cache[tick]


STAGE_SHOWN = "document.getElementById('stage').style.visibility === 'visible'"
SHOWN_TICK = "Number(document.getElementById('stage').dataset.tick)"

READ_STAGE = """(() => {
  const canvas = document.getElementById("stage");
  const data = canvas.getContext("2d").getImageData(0, 0, 640, 480).data;
  let text = "";
  for (let i = 0; i < data.length; i += 0x8000) {
    text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
  }
  return { tick: Number(canvas.dataset.tick), pixels: btoa(text) };
})()"""


def read_stage(view):
    """The tick the page shows and its canvas as RGB bytes, read in one go."""
    value = view.evaluate(READ_STAGE)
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


def check_screen(view, width, height, frame, placement, what):
    """The screenshot, in device pixels: the stage where the show puts it, black elsewhere."""
    got_w, got_h, pixels = view.screenshot()
    if not check((got_w, got_h) == (width, height),
                 f"{what}: screenshot is {got_w}x{got_h}, not {width}x{height}"):
        return None
    x, y = placed(placement, width, height)
    want = expected_screen(width, height, frame, x, y)
    check(pixels == want, f"{what}: the screen is not black with the stage at ({x}, {y}): "
          + (differences(pixels, want, width) if pixels != want else ""))
    return pixels


def save_shot(pixels, width, height, path):
    subprocess.run(["convert", "-size", f"{width}x{height}", "-depth", "8", "rgb:-", path],
                   input=pixels, check=True)


def check_stills(open_view, page, frames, sizes, shot=None):
    """?still=N at each (width, height, scale): canvas and screenshot equal the
    render tool's frame; ?still=0 is all black. shot=(path, width, scale, tick)
    keeps that screenshot."""
    for width, height, scale in sizes:
        view = open_view(width, height, scale)
        device = (round(width * scale), round(height * scale))
        for tick, placement in STILLS.items():
            what = f"still={tick} at {width}x{height} scale {scale}"
            view.go(f"{page}?still={tick}")
            view.wait_for(STAGE_SHOWN)
            shown, stage, opaque = read_stage(view)
            check(shown == tick, f"{what}: shows tick {shown}")
            check(opaque, f"{what}: the stage is not opaque")
            check(stage == frames[tick],
                  f"{what}: the canvas differs from the frame: "
                  + (differences(stage, frames[tick], STAGE_W) if stage != frames[tick] else ""))
            pixels = check_screen(view, *device, frames[tick], placement, what)
            if shot and pixels is not None and (width, scale, tick) == shot[1:]:
                save_shot(pixels, *device, shot[0])
        # Before its first tick the show has drawn nothing: the page is black.
        view.go(f"{page}?still=0")
        got_w, got_h, pixels = view.screenshot()
        check(pixels == bytes(got_w * got_h * 3), f"still=0 at {width}x{height}: not all black")
        view.close()


def settle(view):
    """Lets the page's events run before the next check."""
    view.evaluate("new Promise((done) => requestAnimationFrame(() => setTimeout(done, 50)))")


def check_replacement(open_view, page, frames, sizes):
    """A still re-placed at once when the page changes size or device scale."""
    tick = 40
    view = open_view(1920, 1080, 1)
    view.go(f"{page}?still={tick}")
    view.wait_for(STAGE_SHOWN)
    check_screen(view, 1920, 1080, frames[tick], STILLS[tick], "before resizing")
    for width, height, scale in sizes:
        view.size(width, height, scale)
        device = (round(width * scale), round(height * scale))
        expect = "(%d, %d)" % placed(STILLS[tick], *device)
        # The page hears of the new size before the next frame is painted.
        settle(view)
        check_screen(view, *device, frames[tick], STILLS[tick],
                     f"re-placed at {width}x{height} scale {scale} to {expect}")
    view.close()


def wrapped_page(page_path, folder):
    """A copy of the page whose inline module is broken into lines of 76
    characters ending in CR LF, as mail and some editors and tools wrap long
    lines; returns its file."""
    text = pathlib.Path(page_path).read_text()
    found = re.search(r'(<script type="application/octet-stream" id="module">)([^<]*)(</script>)',
                      text)
    assert found, "the page has no inline module"
    data = found.group(2)
    lines = "\r\n".join(data[i:i + 76] for i in range(0, len(data), 76))
    path = os.path.join(folder, "noctiva2-wrapped.html")
    pathlib.Path(path).write_text(text[:found.start(2)] + "\r\n" + lines + "\r\n"
                                  + text[found.end(2):], newline="")
    return path


def check_wrapped(open_view, page_path, folder, frames):
    """The page with its inline module wrapped into short lines still plays."""
    url = pathlib.Path(wrapped_page(page_path, folder)).as_uri()
    view = open_view(800, 600, 1)
    tick = 120
    view.go(f"{url}?still={tick}")
    try:
        view.wait_for(STAGE_SHOWN, 20)
    except RuntimeError:
        check(False, "the page with its module in wrapped lines stays black")
        view.close()
        return
    shown, stage, _ = read_stage(view)
    check(shown == tick and stage == frames[tick],
          f"wrapped module: the canvas is not the frame of tick {tick}")
    view.close()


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


def check_playing(view, page, frames):
    """Ticks on the 150 ms beat from the first, the stage the frame of its tick;
    after a hidden spell no tick was drawn meanwhile and the show carries on
    without a burst. The view is fresh, with RECORD_TICKS added to it."""
    view.go(page)
    view.pause(3.2)
    shown, stage, _ = read_stage(view)
    check(shown >= 1 and stage == frames[shown], f"playing: the canvas is not the frame of tick {shown}")
    ticks = view.evaluate("recordedTicks")
    check(len(ticks) >= 15, f"only {len(ticks)} ticks in 3.2 s")
    if ticks:
        check(ticks[0][0] == 1, f"the first tick recorded is {ticks[0][0]}")
        check_beats(ticks, "playing")

    view.hide()
    check(view.evaluate("document.visibilityState") == "hidden",
          "the page put out of sight is not hidden")
    view.pause(1.5)
    view.show()
    view.wait_for("document.visibilityState === 'visible'", 5)
    shown_at = view.evaluate("performance.now()")
    view.pause(1.0)
    ticks = view.evaluate("recordedTicks")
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
    shown, stage, _ = read_stage(view)
    check(stage == frames[shown], f"after the hidden spell: the canvas is not the frame of tick {shown}")


def check_unseen(view, page, frames):
    """A view out of sight from the start (a tab opened behind another, a web
    view never mapped) plays all the same, on the 150 ms beat: some web views,
    as screen-saver modules show a page in, call themselves hidden the whole
    time they are on screen. The view is fresh, with RECORD_TICKS added to it."""
    view.go(page)
    check(view.evaluate("document.visibilityState") == "hidden",
          "the view out of sight is not hidden")
    view.pause(3.0)
    ticks = view.evaluate("recordedTicks")
    if check(len(ticks) >= 12, f"out of sight from the start: {len(ticks)} ticks in 3 s"):
        check_beats(ticks, "out of sight from the start")
    shown, stage, _ = read_stage(view)
    check(shown >= 1 and stage == frames[shown],
          f"out of sight from the start: the canvas is not the frame of tick {shown}")


# A web view that calls the page visible yet gives it no animation frames and
# runs its timers a second late at the soonest, as some screen-saver modules'
# web views do.
HELD_BACK = """
(() => {
  const later = window.setTimeout.bind(window);
  window.setTimeout = (run, delay, ...rest) => later(run, Math.max(delay || 0, 1000), ...rest);
  window.requestAnimationFrame = () => 0;
})();
"""


def check_background_tab(browser, page, frames):
    """A tab opened behind the one in front, never shown, plays on the beat."""
    front = browser.open_tab(800, 600, 1)
    tab = browser.open_tab(800, 600, 1, background=True)
    tab.add_start_script(RECORD_TICKS)
    check_unseen(tab, page, frames)
    tab.close()
    front.close()


def check_held_back(open_view, page, frames):
    """In a view that holds back frames and timers, the page finds out within
    a second and plays on the 150 ms beat from then on."""
    view = open_view(800, 600, 1)
    view.add_start_script(HELD_BACK)
    view.add_start_script(RECORD_TICKS)
    view.go(page)
    view.pause(3.0)
    ticks = view.evaluate("recordedTicks")
    if check(len(ticks) >= 10, f"frames and timers held back: {len(ticks)} ticks in 3 s"):
        check_beats(ticks[1:], "frames and timers held back")
    shown, stage, _ = read_stage(view)
    check(shown >= 1 and stage == frames[shown],
          f"frames and timers held back: the canvas is not the frame of tick {shown}")
    view.close()


FULL = "(document.fullscreenElement || document.webkitFullscreenElement || null) !== null"
NOT_FULL = "(document.fullscreenElement || document.webkitFullscreenElement || null) === null"


def check_becomes(view, state, message):
    """Checks that the page's state (FULL, NOT_FULL) comes within 5 s."""
    try:
        view.wait_for(state, 5)
        return True
    except RuntimeError:
        return check(False, message)


def check_full_screen(view, page):
    """In a tab the show plays; a key or a click enters full screen, and there a
    key, a button or the third move of the pointer leaves it; repeated positions
    do not count; the show plays on after it."""
    view.go(page)
    view.wait_for(f"{SHOWN_TICK} >= 1")
    check(view.evaluate("getComputedStyle(document.body).cursor") == "none", "the pointer is shown")
    view.move(300, 200)
    view.move(310, 220)
    view.move(330, 240)
    settle(view)
    check(view.evaluate(NOT_FULL), "moves in a tab entered full screen")
    view.key("a")
    check_becomes(view, FULL, "a key did not enter full screen")
    settle(view)
    view.key("b")
    check_becomes(view, NOT_FULL, "a key in full screen did not leave it")

    # The click enters at (0, 0), so that a position report there does not count.
    view.click(0, 0)
    check_becomes(view, FULL, "a click did not enter full screen")
    settle(view)
    for x, y in ((5, 5), (5, 5), (9, 9), (9, 9)):
        view.move(x, y)
    settle(view)
    check(view.evaluate(FULL), "two moves (and two repeats) left full screen")
    view.move(12, 14)
    check_becomes(view, NOT_FULL, "the third move did not leave full screen")

    view.click(0, 0)
    if check_becomes(view, FULL, "a click did not enter full screen again"):
        settle(view)
        view.click(0, 0, "right")
        check_becomes(view, NOT_FULL, "a button in full screen did not leave it")
    before = view.evaluate(SHOWN_TICK)
    view.pause(0.5)
    after = view.evaluate(SHOWN_TICK)
    check(after > before, "the show stopped when full screen ended")


def check_scripted(view, page):
    """A page another page opened by script (as an idle hook opens it) is the
    saver itself: a key closes it."""
    popup = view.open_by_script(page)
    if not check(popup is not None, "window.open opened no page"):
        return
    popup.wait_for(f"document.readyState === 'complete' && {SHOWN_TICK} >= 1")
    # The key goes down only: the page is gone before it would come up.
    popup.key("c", up=False)
    deadline = time.monotonic() + 5
    while popup.is_open():
        if time.monotonic() > deadline:
            check(False, "the page a script opened did not close on a key")
            popup.close()
            break
        view.pause(0.05)


def end_with_parent():
    """For a server or browser the test starts (as Popen's preexec_fn): it ends
    with the test, even when the test is killed."""
    pr_set_pdeathsig = 1
    ctypes.CDLL(None).prctl(pr_set_pdeathsig, signal.SIGTERM)


def listening_address(process, pattern, seconds):
    """The address a browser started with its standard error on a pipe says it
    listens on (the first group of `pattern`), or None when it ends or says
    nothing of it within the given seconds. The rest of its chatter then goes
    nowhere, so that it never blocks on a full pipe."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        line = process.stderr.readline().decode(errors="replace")
        if not line and process.poll() is not None:
            return None
        found = re.search(pattern, line)
        if found:
            subprocess.Popen(["cat"], stdin=process.stderr, stdout=subprocess.DEVNULL)
            return found.group(1)
    return None


def end_process_group(process, seconds):
    """Ends a browser the test started in a session of its own, with all its
    processes: politely first, then for good after the given seconds."""
    if process.poll() is not None:
        return
    os.killpg(process.pid, signal.SIGTERM)
    try:
        process.wait(seconds)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def run_steps(steps):
    """Runs (name, function) steps in turn, a step that breaks a failure of its
    own, and prints each one's time; returns the exit status."""
    for name, run in steps:
        started = time.monotonic()
        try:
            run()
        except Exception as error:  # a step that broke is a failure of its own
            check(False, f"{name}: {error}")
        print(f"{name}: {time.monotonic() - started:.1f} s", flush=True)
    print(f"{'FAILED' if failures else 'ok'}: {len(failures)} failures")
    return 1 if failures else 0
