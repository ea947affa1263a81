#!/usr/bin/env python3
"""Another account on a shared machine, trying to keep a user's saver from
starting: binds each abstract socket name given (listening, as a saver would,
or bound only), and creates and locks each file given wherever it may. Prints
what it holds, then "ready", and waits to be killed.

  squatter.py [--name NAME]... [--bound-name NAME]... [--file PATH]...
"""
import argparse
import fcntl
import os
import signal
import socket
import sys


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--name", action="append", default=[])
    parser.add_argument("--bound-name", action="append", default=[])
    parser.add_argument("--file", action="append", default=[])
    options = parser.parse_args()
    held = []
    for name, listens in [(n, True) for n in options.name] + [(n, False) for n in options.bound_name]:
        sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            sock.bind("\0" + name)
            if listens:
                sock.listen(8)
            print(f"holds the name {name}", flush=True)
            held.append(sock)
        except OSError as error:
            print(f"cannot bind {name}: {error.strerror}", flush=True)
    for path in options.file:
        try:
            fd = os.open(path, os.O_RDWR | os.O_CREAT, 0o644)
            fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
            print(f"holds the file {path}", flush=True)
            held.append(fd)
        except OSError as error:
            print(f"cannot take {path}: {error.strerror}", flush=True)
    print("ready", flush=True)
    signal.pause()


if __name__ == "__main__":
    sys.exit(main())
