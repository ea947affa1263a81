#!/usr/bin/env python3
"""Drives a headless mutter (or gnome-shell) for the tests, from one process:
mutter's remote-desktop session, and the virtual devices it makes, live only
as long as the D-Bus connection that asked for them.
    mutter_session.py CONNECTOR...
Records each monitor (org.gnome.Mutter.ScreenCast, the pointer drawn into the
frames), prints "ready", then reads commands, one a line, and answers each
with "ok" or "error: WHY":
    shot CONNECTOR FILE   one frame of that monitor, as a PNG file
    key KEYCODE           a press and release of an evdev key code
    move DX DY            a relative pointer motion
    button                a press and release of the left button
    eval JS               (gnome-shell) org.gnome.Shell.Eval; answers "ok RESULT"
Runs as the compositor's user, on its session bus."""
import subprocess
import sys
import time

import dbus
import dbus.mainloop.glib
from gi.repository import GLib

BTN_LEFT = 0x110
# A compositor still starting on a busy machine may take longer than D-Bus's
# default 25 s to answer; the test waits 90 s for "ready".
SETUP_TIMEOUT = 80


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    loop = GLib.MainLoop()
    # The compositor may still be starting.
    for _ in range(600):
        if bus.name_has_owner("org.gnome.Mutter.RemoteDesktop"):
            break
        time.sleep(0.1)

    remote = dbus.Interface(
        bus.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop"),
        "org.gnome.Mutter.RemoteDesktop")
    session_path = remote.CreateSession(timeout=SETUP_TIMEOUT)
    session_object = bus.get_object("org.gnome.Mutter.RemoteDesktop", session_path)
    session = dbus.Interface(session_object, "org.gnome.Mutter.RemoteDesktop.Session")
    session_id = session_object.Get("org.gnome.Mutter.RemoteDesktop.Session", "SessionId",
                                    dbus_interface="org.freedesktop.DBus.Properties",
                                    timeout=SETUP_TIMEOUT)

    cast = dbus.Interface(
        bus.get_object("org.gnome.Mutter.ScreenCast", "/org/gnome/Mutter/ScreenCast"),
        "org.gnome.Mutter.ScreenCast")
    cast_path = cast.CreateSession({"remote-desktop-session-id": session_id},
                                   timeout=SETUP_TIMEOUT)
    cast_session = dbus.Interface(bus.get_object("org.gnome.Mutter.ScreenCast", cast_path),
                                  "org.gnome.Mutter.ScreenCast.Session")

    nodes = {}
    for connector in sys.argv[1:]:
        stream_path = cast_session.RecordMonitor(connector, {"cursor-mode": dbus.UInt32(1)},
                                                 timeout=SETUP_TIMEOUT)

        def added(node, connector=connector):
            nodes[connector] = int(node)
            if len(nodes) == len(sys.argv) - 1:
                loop.quit()

        bus.add_signal_receiver(added, signal_name="PipeWireStreamAdded",
                                dbus_interface="org.gnome.Mutter.ScreenCast.Stream",
                                path=stream_path)
    session.Start(timeout=SETUP_TIMEOUT)
    GLib.timeout_add_seconds(30, loop.quit)
    loop.run()
    if len(nodes) != len(sys.argv) - 1:
        sys.exit("mutter_session: no stream for some monitor")

    def answer(text):
        sys.stdout.write(text + "\n")
        sys.stdout.flush()

    answer("ready")
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        try:
            if words[0] == "shot":
                subprocess.run(
                    ["gst-launch-1.0", "-q", "pipewiresrc", f"path={nodes[words[1]]}",
                     "num-buffers=1", "!", "videoconvert", "!", "pngenc", "!", "filesink",
                     f"location={words[2]}"],
                    check=True, timeout=20, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                answer("ok")
            elif words[0] == "key":
                for pressed in (True, False):
                    session.NotifyKeyboardKeycode(dbus.UInt32(int(words[1])), pressed)
                answer("ok")
            elif words[0] == "move":
                session.NotifyPointerMotionRelative(float(words[1]), float(words[2]))
                answer("ok")
            elif words[0] == "button":
                for pressed in (True, False):
                    session.NotifyPointerButton(BTN_LEFT, pressed)
                answer("ok")
            elif words[0] == "eval":
                shell = dbus.Interface(bus.get_object("org.gnome.Shell", "/org/gnome/Shell"),
                                       "org.gnome.Shell")
                success, result = shell.Eval(line.split(None, 1)[1].strip())
                answer(f"ok {result}" if success else f"error: {result}")
            else:
                answer(f"error: unknown command {words[0]}")
        except subprocess.CalledProcessError as error:
            answer(f"error: {error.stderr.decode(errors='replace')}".replace("\n", " "))
        except Exception as error:  # one failed command does not end the session
            answer(f"error: {error}".replace("\n", " "))


if __name__ == "__main__":
    main()
