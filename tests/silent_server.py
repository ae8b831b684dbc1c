"""A server that takes every connection and never answers, as a hung or
stopped one does: a session manager, a D-Bus bus, an input method or a
display. Listens on a Unix socket at PATH, or with --x11 as the X server of
the first free display from :100 on (its socket in the abstract namespace,
where libxcb looks first); prints "ready PATH" or "ready :NUMBER" once it
listens, and then only accepts, until it is ended.

Usage: silent_server.py PATH | --x11
"""

import os
import socket
import sys


def listening(address):
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        server.bind(address)
    except OSError:
        server.close()
        return None
    server.listen(64)
    return server


def main():
    if sys.argv[1] == "--x11":
        for number in range(100, 1000):
            server = listening(f"\0/tmp/.X11-unix/X{number}")
            if server is not None and not os.path.exists(f"/tmp/.X11-unix/X{number}"):
                name = f":{number}"
                break
    else:
        name = sys.argv[1]
        if os.path.exists(name):
            os.unlink(name)
        server = listening(name)
    print("ready", name, flush=True)
    held = []
    while True:
        connection, _ = server.accept()
        held.append(connection)


if __name__ == "__main__":
    main()
