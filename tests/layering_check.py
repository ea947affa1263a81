#!/usr/bin/env python3
"""Checks that the tree keeps its floors: hosts on top, the show in the middle,
platform/ at the bottom. Prints one line per fault, with the file and the line,
and exits 1 when there is any:

- shared code (everything outside hosts/, tests/, tools/, bench/ and fuzz/)
  includes a host or a window-system header;
- the bottom floor, platform/, includes anything outside itself;
- two folders include each other, directly or round a loop;
- a host includes another host's header: hosts share only hosts/linux/, and
  only the Linux program's entry (hosts/linux_main/) and the idle launcher
  (hosts/linux_idle/), above them, reach into them.

Usage: layering_check.py [ROOT]   (the project's root; by default the one above
this script)
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".c", ".cc", ".cpp", ".h", ".hpp", ".rc")
# Folders whose code may know the system it runs on.
SYSTEM_AWARE = ("hosts", "tests", "tools", "bench", "fuzz")
BOTTOM = "platform"
# What the Linux hosts share, which any of them may include.
SHARED_BY_HOSTS = "hosts/linux"
# Entry points above the hosts: the Linux program, which chooses one of them to
# run, and the idle launcher, which names displays as they do.
ABOVE_HOSTS = ("hosts/linux_main", "hosts/linux_idle")
# Headers of window systems and of the toolkits drawn with them.
WINDOW_SYSTEM = re.compile(
    r"^(xcb/|X11/|wayland-|cairo|pango|gtk|gdk|windows\.h$|winuser\.h$|wingdi\.h$)"
    r"|-client-protocol\.h$",
    re.IGNORECASE,
)
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def source_files(root):
    for folder, subfolders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        # Build output, packages and version control are not the project's sources.
        subfolders[:] = sorted(
            d for d in subfolders
            if not d.startswith((".", "build")) and not (relative == "." and d == "dist"))
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(folder, name)
                yield os.path.relpath(path, root).replace(os.sep, "/")


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as source:
        for number, line in enumerate(source, 1):
            match = INCLUDE.match(line)
            if match:
                yield number, match.group(1) == '"', match.group(2)


def folder_of(path):
    return os.path.dirname(path) or "."


def top_of(path):
    return path.split("/", 1)[0]


def host_of(path):
    """The host folder a file lies in (hosts/x11), or None outside hosts/."""
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "hosts" and len(parts) > 2 else None


def loops(edges):
    """The strongly connected groups of more than one folder (Tarjan)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        for target in sorted(edges.get(node, ())):
            if target not in index:
                visit(target)
                low[node] = min(low[node], low[target])
            elif target in on_stack:
                low[node] = min(low[node], index[target])
        if low[node] == index[node]:
            group = set()
            while True:
                member = stack.pop()
                on_stack.discard(member)
                group.add(member)
                if member == node:
                    break
            if len(group) > 1:
                groups.append(group)

    for node in sorted(edges):
        if node not in index:
            visit(node)
    return groups


def check(root):
    faults = []
    edges = {}
    witnesses = {}
    for path in source_files(root):
        folder = folder_of(path)
        shared = top_of(path) not in SYSTEM_AWARE
        for number, quoted, header in includes(root, path):
            where = f"{path}:{number}"
            project = quoted and os.path.isfile(os.path.join(root, header))
            if shared and WINDOW_SYSTEM.search(header):
                faults.append(f"{where}: shared code includes the window-system header {header}")
            if not project:
                continue
            if shared and top_of(header) == "hosts":
                faults.append(f"{where}: shared code includes the host header {header}")
            if top_of(path) == BOTTOM and top_of(header) != BOTTOM:
                faults.append(f"{where}: the bottom floor includes {header}, from above it")
            host, included = host_of(path), host_of(header)
            if (host and included and included != host and host not in ABOVE_HOSTS
                    and included != SHARED_BY_HOSTS):
                faults.append(f"{where}: the host {host}/ includes {header}, another host's")
            target = folder_of(header)
            if target != folder:
                edges.setdefault(folder, set()).add(target)
                witnesses.setdefault((folder, target), f"{where}: {folder}/ includes {header}")
    for group in loops(edges):
        names = ", ".join(sorted(group))
        for (source, target), witness in sorted(witnesses.items()):
            if source in group and target in group:
                faults.append(f"{witness} (a loop between {names})")
    return faults


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here)
    faults = check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
