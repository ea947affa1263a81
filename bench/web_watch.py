"""Plays the web page in headless Chromium on a 1920 x 1080 page and measures
it from outside: the file's size, the time from the start of loading to the
first stage frame, and CPU per tick of the page's renderer (its script, the
module and its drawing) and of Chromium's other processes (the compositor in
the GPU process, the browser). Prints one line of figures, and the renderer's
CPU per tick in ms alone on the last line, for the caller's ratio.

  /usr/bin/python3 web_watch.py SECONDS PAGE
"""
import os
import pathlib
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, "..", "tests", "web"))
from devtools import Browser  # noqa: E402
from process_figures import cpu  # noqa: E402

seconds, page_file = float(sys.argv[1]), sys.argv[2]
page = pathlib.Path(os.path.abspath(page_file)).as_uri()

FIRST_FRAME = """
document.addEventListener("DOMContentLoaded", () => {
  const canvas = document.getElementById("stage");
  // The module is ready when the page first marks its tick count, 0 (on a busy
  // machine that may come before this handler runs).
  if (canvas.dataset.tick !== undefined) window.moduleReady = performance.now();
  new MutationObserver(() => {
    if (window.moduleReady === undefined && canvas.dataset.tick === "0") {
      window.moduleReady = performance.now();
    }
    if (window.firstFrame === undefined && canvas.style.visibility === "visible") {
      // After the canvas's pixels reach the screen: the next animation frame.
      requestAnimationFrame(() => { window.firstFrame = performance.now(); });
      window.firstFrame = null;
    }
  }).observe(canvas, { attributes: true });
});
"""


def processes(group):
    """Chromium's processes by kind: its renderers, and all the others."""
    found = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            if os.getpgid(int(entry)) != group:
                continue
            arguments = open(f"/proc/{entry}/cmdline", "rb").read().split(b"\0")
        except OSError:
            continue
        # Chromium rewrites the command lines of its children into one string.
        if not arguments or b"chrom" not in arguments[0]:
            continue
        kind = "renderer" if any(b"--type=renderer" in a for a in arguments) else "other"
        found[int(entry)] = kind
    return found


def cpu_by_kind(found):
    totals = {}
    for pid, kind in found.items():
        try:
            totals[pid] = cpu(pid)
        except OSError:
            totals[pid] = 0.0
    return totals


browser = Browser()
try:
    tab = browser.open_tab(1920, 1080, 1)
    tab.call("Page.addScriptToEvaluateOnNewDocument", source=FIRST_FRAME)
    tab.go(page)
    tab.wait_for("typeof window.firstFrame === 'number'", 30)
    ready, first = tab.evaluate("[window.moduleReady, window.firstFrame]")
    tick_of = "Number(document.getElementById('stage').dataset.tick)"
    found = processes(os.getpgid(browser.process.pid))
    # The main thread's time in script (the page's and the module's) and in all its tasks.
    tab.call("Performance.enable")
    metrics = lambda: {m["name"]: m["value"] for m in tab.call("Performance.getMetrics")["metrics"]}
    before, tick0, main0, wall0 = cpu_by_kind(found), tab.evaluate(tick_of), metrics(), time.monotonic()
    time.sleep(seconds)
    after, tick1, main1, wall1 = cpu_by_kind(found), tab.evaluate(tick_of), metrics(), time.monotonic()
finally:
    browser.close()

ticks = tick1 - tick0
used = {pid: after[pid] - before[pid] for pid in found}
renderers = [used[pid] for pid, kind in found.items() if kind == "renderer"]
# The page's renderer is the busy one; the others hold blank tabs.
renderer = max(renderers) if renderers else 0.0
others = sum(used[pid] for pid, kind in found.items() if kind == "other")
size = os.path.getsize(page_file)
script = (main1["ScriptDuration"] - main0["ScriptDuration"]) * 1000 / ticks
tasks = (main1["TaskDuration"] - main0["TaskDuration"]) * 1000 / ticks
print(f"web page         1920x1080  file {size / 1e6:.2f} MB  navigation->module {ready:.0f} ms  "
      f"module->first frame {first - ready:.0f} ms  script/tick {script:.2f} ms  "
      f"main thread/tick {tasks:.2f} ms  renderer CPU/tick {renderer * 1000 / ticks:.2f} ms  "
      f"other processes {others * 1000 / ticks:.2f} ms  "
      f"({(wall1 - wall0) * 1000 / max(ticks, 1):.1f} ms a tick)", flush=True)
print(f"{script:.4f} {renderer * 1000 / ticks:.4f} {others * 1000 / ticks:.4f}")
