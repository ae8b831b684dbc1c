"""A D-Bus client on a bare socket, for what no library client does: send
calls and never read their answers. It speaks the protocol's little-endian
wire format for method calls whose arguments are 32-bit integers and
strings, which is all the tests send this way.
"""

import os
import socket
import struct


def _pad(data, boundary):
    return data + b"\0" * (-len(data) % boundary)


def _string(text, signature=False):
    raw = text.encode()
    size = struct.pack("<B", len(raw)) if signature else struct.pack("<I", len(raw))
    return size + raw + b"\0"


def _field(code, kind, value):
    body = _string(value, signature=kind == "g")
    return struct.pack("<B", code) + _string(kind, signature=True) + body


def method_call(serial, destination, path, interface, member, signature="", arguments=()):
    """One METHOD_CALL message, its arguments of the types "i", "u" and "s"."""
    body = b""
    for kind, value in zip(signature, arguments):
        if kind in "iu":
            body = _pad(body, 4) + struct.pack("<i" if kind == "i" else "<I", value)
        else:
            body = _pad(body, 4) + _string(value)
    fields = [(1, "o", path), (2, "s", interface), (3, "s", member), (6, "s", destination)]
    if signature:
        fields.append((8, "g", signature))
    header_fields = b""
    for code, kind, value in fields:
        header_fields = _pad(header_fields, 8) + _field(code, kind, value)
    header = struct.pack("<cBBBII", b"l", 1, 0, 1, len(body), serial)
    header += struct.pack("<I", len(header_fields)) + header_fields
    return _pad(header, 8) + body


def _connect(address):
    """A socket connected to the first reachable unix:path= or unix:abstract= entry."""
    for entry in address.split(";"):
        kind, _, rest = entry.partition(":")
        if kind != "unix":
            continue
        keys = dict(part.split("=", 1) for part in rest.split(",") if "=" in part)
        if "path" in keys:
            target = keys["path"]
        elif "abstract" in keys:
            target = "\0" + keys["abstract"]
        else:
            continue
        sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            sock.connect(target)
            return sock
        except OSError:
            sock.close()
    raise OSError(f"no reachable unix socket in {address!r}")


class RawBus:
    """A connection to a bus that has said hello and then only writes."""

    def __init__(self, address):
        self.sock = _connect(address)
        self.serial = 1
        self.sock.sendall(b"\0AUTH EXTERNAL " + str(os.getuid()).encode().hex().encode() + b"\r\n")
        reply = b""
        while not reply.endswith(b"\r\n"):
            chunk = self.sock.recv(256)
            if not chunk:
                raise OSError("the bus closed the connection while authenticating")
            reply += chunk
        if not reply.startswith(b"OK "):
            raise OSError(f"the bus refused to authenticate: {reply!r}")
        self.sock.sendall(b"BEGIN\r\n")
        self.send("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                  "Hello")

    def send(self, destination, path, interface, member, signature="", arguments=()):
        self.serial += 1
        self.sock.sendall(method_call(self.serial, destination, path, interface, member,
                                      signature, arguments))

    def close(self):
        self.sock.close()
