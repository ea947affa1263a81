"""What the screen watchers read of a running program: its CPU time, its peak
resident memory (all of it, and the anonymous part), where its resident memory
lies, and the summary of the tick times it logs."""
import collections
import os
import statistics
import sys
import time


def cpu(pid):
    """Time on a CPU in seconds, as the scheduler counts it: exact, where utime
    and stime are sampled at the clock tick and miss most of a program that
    runs 1 ms in 150."""
    return sum(int(open(f"/proc/{pid}/task/{task}/schedstat").read().split()[0])
               for task in os.listdir(f"/proc/{pid}/task")) / 1e9


def wine_process(needle):
    """The PID of the Wine program whose own name holds `needle` (bytes) in the
    Wine prefix of this environment, within a minute; ends the script without."""
    prefix = os.environ.get("WINEPREFIX", "").encode()

    def ours(pid):
        try:
            # The program itself, not the launcher or `timeout` that name it.
            if needle not in open(f"/proc/{pid}/cmdline", "rb").read().split(b"\0")[0]:
                return False
            return b"WINEPREFIX=" + prefix + b"\0" in open(f"/proc/{pid}/environ", "rb").read()
        except OSError:
            return False

    deadline = time.time() + 60
    while time.time() < deadline:
        for pid in filter(str.isdigit, os.listdir("/proc")):
            if ours(pid):
                return pid
        time.sleep(0.2)
    sys.exit(f"no process {needle!r}")


def peak_kb(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return 0


def status_kb(pid, field):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith(field + ":"):
            return int(line.split()[1])
    return 0


def watch_anon(pid, seconds):
    """Waits `seconds`, reading the program's anonymous resident memory (heap,
    pictures, stage) every 100 ms; returns the largest, in kB. The kernel keeps
    a peak only of the whole."""
    peak, end = 0, time.monotonic() + seconds
    while time.monotonic() < end:
        peak = max(peak, status_kb(pid, "RssAnon"))
        time.sleep(0.1)
    return peak


def memory_map(pid, top=14):
    """The program's resident memory by mapping (library, [heap], anonymous,
    shared buffers), largest first, as lines of text."""
    resident, name = collections.Counter(), "?"
    for line in open(f"/proc/{pid}/smaps"):
        fields = line.split()
        if not fields[0].endswith(":"):
            name = os.path.basename(fields[5]) if len(fields) > 5 else "[anonymous]"
        elif fields[0] == "Rss:":
            resident[name] += int(fields[1])
    rows = [f"    {kb:6d} kB  {what}" for what, kb in resident.most_common(top)]
    rest = sum(resident.values()) - sum(kb for _, kb in resident.most_common(top))
    return rows + [f"    {rest:6d} kB  the other {max(0, len(resident) - top)} mappings"]


def tick_summary(times):
    """The median and 99th percentile of the intervals between tick times
    (seconds), as "median/p99 ms"; "-" for too few ticks."""
    intervals = sorted((b - a) * 1000 for a, b in zip(times, times[1:]))
    if len(intervals) <= 10:
        return "-"
    p99 = intervals[int(round(0.99 * (len(intervals) - 1)))]
    return f"{statistics.median(intervals):.1f}/{p99:.1f} ms"
