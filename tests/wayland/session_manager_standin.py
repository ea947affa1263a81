#!/usr/bin/env python3
"""Stands in for GNOME's session manager on the session bus: owns
org.gnome.SessionManager with its inhibitor calls (Inhibit, Uninhibit,
IsInhibited) and signals (InhibitorAdded, InhibitorRemoved). Lines on standard
input add and drop an inhibitor as a player would; each is answered "ok":
  inhibit FLAGS   an inhibitor with these flags (8: the session is not idle)
  uninhibit       drops every inhibitor
Prints "ready" once it owns the name."""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

NAME = "org.gnome.SessionManager"
PATH = "/org/gnome/SessionManager"


class SessionManager(dbus.service.Object):
    def __init__(self, bus):
        super().__init__(bus, PATH)
        self.inhibitors = {}
        self.next = 1

    def add(self, flags):
        cookie = self.next
        self.next += 1
        self.inhibitors[cookie] = flags
        self.InhibitorAdded(dbus.ObjectPath(f"{PATH}/Inhibitor{cookie}"))
        return cookie

    def drop(self, cookie):
        if self.inhibitors.pop(cookie, None) is not None:
            self.InhibitorRemoved(dbus.ObjectPath(f"{PATH}/Inhibitor{cookie}"))

    @dbus.service.method(NAME, in_signature="susu", out_signature="u")
    def Inhibit(self, app_id, toplevel_xid, reason, flags):
        return self.add(int(flags))

    @dbus.service.method(NAME, in_signature="u", out_signature="")
    def Uninhibit(self, cookie):
        self.drop(int(cookie))

    @dbus.service.method(NAME, in_signature="u", out_signature="b")
    def IsInhibited(self, flags):
        return any(f & int(flags) for f in self.inhibitors.values())

    @dbus.service.signal(NAME, signature="o")
    def InhibitorAdded(self, path):
        pass

    @dbus.service.signal(NAME, signature="o")
    def InhibitorRemoved(self, path):
        pass


def main():
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    manager = SessionManager(bus)
    name = dbus.service.BusName(NAME, bus, do_not_queue=True)
    loop = GLib.MainLoop()

    def command(channel, condition):
        line = sys.stdin.readline()
        if not line:
            loop.quit()
            return False
        words = line.split()
        if words and words[0] == "inhibit":
            manager.add(int(words[1]))
        elif words and words[0] == "uninhibit":
            for cookie in list(manager.inhibitors):
                manager.drop(cookie)
        print("ok", flush=True)
        return True

    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, command)
    print("ready", flush=True)
    loop.run()
    del name


if __name__ == "__main__":
    main()
