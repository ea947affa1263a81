#!/usr/bin/env python3
"""The layering check fails, naming the file and the line, on every kind of
fault it looks for, and passes a tree whose floors only reach down."""
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "layering_check.py")

# A small tree that keeps its floors: hosts on top, the show's folders in one
# chain, platform at the bottom.
GOOD = {
    "platform/raster.h": "#pragma once\n",
    "pictures/sheets.h": '#include "platform/raster.h"\n',
    "engine/show.h": '#include "pictures/sheets.h"\n',
    "scenes/scenes.h": '#include "engine/show.h"\n',
    "display/bgform.h": '#include "scenes/scenes.h"\n#include <array>\n',
    "hosts/x11/window.h": '#include <xcb/xcb.h>\n#include <cairo-xcb.h>\n#include "display/bgform.h"\n',
    "hosts/x11/main.cpp": '#include "hosts/x11/window.h"\n#include "hosts/linux/lock.h"\n',
    "hosts/linux/lock.h": "#include <sys/socket.h>\n",
    "hosts/wayland/main.h": '#include "hosts/linux/lock.h"\n#include "display/bgform.h"\n',
    "hosts/linux_main/main.cpp": '#include "hosts/wayland/main.h"\n#include "hosts/x11/window.h"\n',
    "hosts/linux_idle/main.cpp": '#include "hosts/x11/window.h"\n#include "hosts/wayland/main.h"\n',
    "tests/bgform_test.cpp": '#include "display/bgform.h"\n#include "hosts/x11/window.h"\n',
    "build-test/generated.cpp": '#include "hosts/x11/window.h"\n#include <xcb/xcb.h>\n',
}

# Each case adds or replaces files of the good tree; every expected line must be printed.
CASES = [
    ("window-system header in shared code",
     {"display/bgform.h": '#include "scenes/scenes.h"\n#include <xcb/xcb.h>\n'},
     ["display/bgform.h:2: shared code includes the window-system header xcb/xcb.h"]),
    ("Windows header in shared code",
     {"engine/show.cpp": '#include "engine/show.h"\n\n#include <windows.h>\n'},
     ["engine/show.cpp:3: shared code includes the window-system header windows.h"]),
    ("generated Wayland protocol header in shared code",
     {"dialog/layout.h": '#include "xdg-shell-client-protocol.h"\n'},
     ["dialog/layout.h:1: shared code includes the window-system header "
      "xdg-shell-client-protocol.h"]),
    ("host header in shared code",
     {"startup/main.cpp": '#include "hosts/linux/lock.h"\n'},
     ["startup/main.cpp:1: shared code includes the host header hosts/linux/lock.h"]),
    ("the bottom floor reaching up",
     {"platform/raster.cpp": '#include "platform/raster.h"\n#include "pictures/sheets.h"\n'},
     ["platform/raster.cpp:2: the bottom floor includes pictures/sheets.h, from above it",
      "(a loop between pictures, platform)"]),
    ("a loop round three folders",
     {"engine/show.cpp": '#include "display/bgform.h"\n'},
     ["engine/show.cpp:1: engine/ includes display/bgform.h (a loop between display, engine, scenes)",
      "display/bgform.h:1: display/ includes scenes/scenes.h (a loop between display, engine, scenes)"]),
    ("a host including another's header",
     {"hosts/x11/main.cpp": '#include "hosts/x11/window.h"\n#include "hosts/wayland/main.h"\n'},
     ["hosts/x11/main.cpp:2: the host hosts/x11/ includes hosts/wayland/main.h, another host's"]),
    ("a host including the idle launcher's header",
     {"hosts/wayland/main.cpp": '#include "hosts/linux_idle/main.cpp"\n'},
     ["hosts/wayland/main.cpp:1: the host hosts/wayland/ includes hosts/linux_idle/main.cpp, "
      "another host's"]),
    ("the hosts' shared folder including a host",
     {"hosts/linux/lock.cpp": '#include "hosts/wayland/main.h"\n'},
     ["hosts/linux/lock.cpp:1: the host hosts/linux/ includes hosts/wayland/main.h, another host's"]),
    ("two hosts including each other",
     {"hosts/linux/lock.cpp": '#include "hosts/x11/window.h"\n'},
     ["hosts/linux/lock.cpp:1: hosts/linux/ includes hosts/x11/window.h "
      "(a loop between hosts/linux, hosts/x11)"]),
]


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as out:
                out.write(text)
        result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return result.returncode, result.stdout


def main():
    failures = []
    status, output = run(GOOD)
    if status != 0 or output:
        failures.append(f"good tree: status {status}, printed:\n{output}")
    for name, changes, expected in CASES:
        status, output = run({**GOOD, **changes})
        if status != 1:
            failures.append(f"{name}: status {status}, expected 1")
        for line in expected:
            if line not in output:
                failures.append(f"{name}: missing {line!r} in:\n{output}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
