#!/usr/bin/env python3
"""Drives the settings window as a screen reader's user would: through the
accessibility tree (AT-SPI), and with the keyboard where a control offers no
action of its own (the combo rows). One command a run; prints its answer.
    settings_driver.py wait              the window is open, its controls named
    settings_driver.py controls          every named control, "role: name", in tree order
    settings_driver.py tabs              the controls Tab reaches, in order
    settings_driver.py state             the switches and choices as shown
    settings_driver.py toggle NAME       the switch NAME flipped (its toggle action)
    settings_driver.py click NAME        the button NAME pressed (its click action)
    settings_driver.py choose NAME LABEL the combo row NAME set to LABEL with the keyboard
    settings_driver.py preview           the preview's place in the window: X Y W H
    settings_driver.py close             the window closed
KEYS names the program that types one key (xdotool key, wtype -k)."""
import os
import shlex
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

APP = "noctiva2-settings"
TITLE = "Noctiva 2"

# A screen reader gives up on an application that takes 0.8 s to answer; the
# window under the sanitizers, on a loaded machine, may take longer.
pyatspi.setTimeout(20000, -1)


def fail(text):
    sys.exit("settings_driver: " + text)


def wait_for(what, seconds=30):
    deadline = time.monotonic() + seconds
    while True:
        found = what()
        if found:
            return found
        if time.monotonic() > deadline:
            return None
        time.sleep(0.1)


def walk(node):
    if node is None:
        return
    yield node
    for child in node:
        yield from walk(child)


def window(seconds=30):
    def find():
        for app in pyatspi.Registry.getDesktop(0):
            try:
                if app is not None and app.name == APP:
                    for frame in app:
                        if frame is not None and frame.getRoleName() == "frame" and \
                                frame.name == TITLE:
                            return frame
            except GLib.GError:
                pass  # an application that is starting or ending
        return None
    frame = wait_for(find, seconds)
    if frame is None:
        fail(f"no window '{TITLE}' of {APP} in the accessibility tree")
    return frame


def named(role, name, root=None):
    def find():
        try:
            return next((n for n in walk(root or window())
                         if n.getRoleName() == role and n.name == name), None)
        except GLib.GError:
            return None  # a part of the window that went away while it was read
    found = wait_for(find, 10)
    if found is None:
        fail(f"no {role} named '{name}'")
    return found


def showing(node):
    return node.getState().contains(pyatspi.STATE_VISIBLE)


# The roles a user acts on; every one of them must have a name.
CONTROL_ROLES = ("push button", "toggle button", "check box", "combo box", "spin button",
                 "slider", "text", "link")


def controls():
    """What a keyboard or a screen reader's user meets: the controls and the
    preview."""
    return [n for n in walk(window()) if showing(n) and (
        n.getRoleName() in CONTROL_ROLES or n.name == "Preview of the show")]


def focused():
    return next((n for n in walk(window()) if n.getState().contains(pyatspi.STATE_FOCUSED)), None)


def key(name):
    subprocess.run(shlex.split(os.environ["KEYS"]) + [name], check=True)
    time.sleep(0.3)


def shown_choice(row):
    """The label a combo row shows as chosen (its list of one item; the list it
    opens, under it too, holds them all)."""
    for node in walk(row):
        if node.getRoleName() == "list" and node.childCount == 1:
            labels = [n.name for n in walk(node) if n.getRoleName() == "label"]
            return labels[0] if labels else ""
    return ""


def act(node, action):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) == action:
            return actions.doAction(i)
    fail(f"'{node.name}' has no action {action}")


def focus(role, name):
    """Tabs until the control is focused."""
    for _ in range(30):
        now = focused()
        if now is not None and now.getRoleName() == role and now.name == name:
            return now
        key("Tab")
    fail(f"Tab never reaches the {role} '{name}'")


def choose(name, label):
    row = named("combo box", name)
    if shown_choice(row) == label:
        return
    focus("combo box", name)
    key("Return")

    def popup_list():
        # The row's own list holds one item, the one chosen; the list it opens, all.
        for node in walk(named("combo box", name)):
            if node.getRoleName() == "list" and node.childCount > 1 and showing(node):
                if any(label in [n.name for n in walk(item)] for item in node):
                    return node
        return None
    items = wait_for(popup_list, 10)
    if items is None:
        fail(f"the combo row '{name}' opened no list holding '{label}'")
    # The items in the order shown, top to bottom.
    shown = sorted(items, key=lambda item: item.queryComponent().getExtents(
        pyatspi.WINDOW_COORDS).y)
    target = next(i for i, item in enumerate(shown)
                  if label in [n.name for n in walk(item)])
    # From the first item down, wherever the list opened with the keyboard.
    key("Home")
    for _ in range(target):
        key("Down")
    key("Return")
    if not wait_for(lambda: shown_choice(named("combo box", name)) == label, 10):
        fail(f"the combo row '{name}' shows '{shown_choice(row)}', not '{label}'")


def toggle(name):
    """Flips the switch NAME, and waits until it shows the other position (it
    moves there at the end of its animation)."""
    def checked():
        return named("check box", name).getState().contains(pyatspi.STATE_CHECKED)
    was = checked()
    act(named("check box", name), "toggle")
    if not wait_for(lambda: checked() != was, 10):
        fail(f"the switch '{name}' stays {'on' if was else 'off'}")


def state():
    lines = []
    for node in walk(window()):
        role = node.getRoleName()
        if role == "check box" and showing(node):
            on = node.getState().contains(pyatspi.STATE_CHECKED)
            lines.append(f"{node.name}: {'on' if on else 'off'}")
        elif role == "combo box" and showing(node):
            usable = node.getState().contains(pyatspi.STATE_SENSITIVE)
            lines.append(f"{node.name}: {shown_choice(node)}{'' if usable else ' (unavailable)'}")
    return lines


def main():
    command, arguments = sys.argv[1], sys.argv[2:]
    if command == "wait":
        # A first start, under the sanitizers, on a loaded machine.
        named("check box", "Start when idle", window(90))
    elif command == "controls":
        for node in controls():
            print(f"{node.getRoleName()}: {node.name}")
    elif command == "tabs":
        seen = []
        for _ in range(30):
            now = focused()
            entry = f"{now.getRoleName()}: {now.name}" if now is not None else "none"
            if seen and entry == seen[0]:
                break
            seen.append(entry)
            key("Tab")
        print("\n".join(seen))
    elif command == "state":
        print("\n".join(state()))
    elif command == "toggle":
        toggle(arguments[0])
    elif command == "click":
        act(named("push button", arguments[0]), "click")
    elif command == "choose":
        choose(arguments[0], arguments[1])
    elif command == "preview":
        extents = named("image", "Preview of the show").queryComponent().getExtents(
            pyatspi.WINDOW_COORDS)
        print(extents.x, extents.y, extents.width, extents.height)
    elif command == "close":
        act(window(), "window.close")
    else:
        fail("no such command: " + command)


main()
