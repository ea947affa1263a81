#!/usr/bin/env python3
"""A program on the session bus that asks org.freedesktop.ScreenSaver, as video
players do. Reads commands line by line and answers each with one line:
  inhibit         Inhibit("test player", "playing a video"): the cookie
  uninhibit N     UnInhibit(N): "ok"
  active          GetActive(): "true" or "false"
  activity        SimulateUserActivity(): "ok"
  setactive B     SetActive(B), B true or false: "true" or "false"
  lock            Lock(): "ok"
  idletime        GetSessionIdleTime(): seconds
It leaves the bus when its input closes (or when killed), which ends its
inhibits as a crashed player's."""
import sys

import dbus


def main():
    bus = dbus.SessionBus()
    saver = dbus.Interface(bus.get_object("org.freedesktop.ScreenSaver", "/org/freedesktop/ScreenSaver"),
                           "org.freedesktop.ScreenSaver")
    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        try:
            if words[0] == "inhibit":
                answer = str(int(saver.Inhibit("test player", "playing a video")))
            elif words[0] == "uninhibit":
                saver.UnInhibit(dbus.UInt32(int(words[1])))
                answer = "ok"
            elif words[0] == "active":
                answer = "true" if saver.GetActive() else "false"
            elif words[0] == "activity":
                saver.SimulateUserActivity()
                answer = "ok"
            elif words[0] == "setactive":
                answer = "true" if saver.SetActive(words[1] == "true") else "false"
            elif words[0] == "lock":
                saver.Lock()
                answer = "ok"
            elif words[0] == "idletime":
                answer = str(int(saver.GetSessionIdleTime()))
            else:
                answer = "unknown command"
        except dbus.DBusException as error:
            answer = "error " + error.get_dbus_name()
        print(answer, flush=True)


if __name__ == "__main__":
    main()
