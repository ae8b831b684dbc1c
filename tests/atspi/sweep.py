"""Every call any client on the accessibility bus can send the program, sent
straight over D-Bus: every member of every interface the program's objects
list in their introspection, on every object, with no arguments, with wrong
ones and with extreme values; members and properties nobody lists; every
listed property through Get and Set. The program must stay alive and answer
each call within 100 ms. ui:screen_reader runs a lean sweep over a few
objects; run alone, this runs the full one over every object and prints the
figures:

    xvfb-run -a -s "-noreset -screen 0 1280x1024x24" dbus-run-session -- \\
        /usr/bin/python3 tests/atspi/sweep.py build/app/kadenzor
"""

import itertools
import os
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

from atspi_tree import Failure  # noqa: E402

# Longer than any answer takes on a busy machine, short enough to tell a
# frozen program from a slow one.
DEADLINE_MS = 10000
ANSWER_LIMIT_MS = 100
LARGEST = 2 ** 31 - 1

# Without the bridge's warning for each call to an object that is not there.
QUIET = "qt.accessibility.atspi.warning=false"

PROPERTIES = "org.freedesktop.DBus.Properties"
ACCESSIBLE_PATH = "/org/a11y/atspi/accessible"

# Values of each D-Bus type: an ordinary one first, then the extremes.
VALUES = {
    "i": [0, 1, -1, LARGEST, -LARGEST - 1],
    "u": [0, 1, 2 ** 32 - 1],
    "d": [0.0, float("nan"), float("inf"), float("-inf"), -1e308],
    "s": ["", "x", "org.a11y.atspi.Text", "\u202e" * 3, "x" * 10000],
    "b": [False, True],
}

# Calls nobody lists, a few of which Qt's bridge crashed on: members it
# answers without listing them (GetInterfaces, which screen readers ask, is
# answered), properties whose names it turns into members, and interfaces no
# object has.
UNLISTED = [
    (PROPERTIES, "Foo", "()", ()),
    (PROPERTIES, "GetAll", "(s)", ("org.a11y.atspi.Accessible",)),
    ("org.a11y.atspi.Application", "SetId", "()", ()),
    ("org.a11y.atspi.Application", "SetId", "(i)", (5,)),
    ("org.a11y.atspi.Application", "GetId", "()", ()),
    ("org.a11y.atspi.Text", "GetBoundedRanges", "(iiiiuuu)", (0, 0, 99, 99, 0, 0, 0)),
    ("org.a11y.atspi.Text", "GetStringAtOffset", "(iu)", (0, 0)),
    ("org.a11y.atspi.Text", "GetCharacterCount", "()", ()),
    ("org.a11y.atspi.Text", "SetCaretOffset", "(u)", (1,)),
    ("org.a11y.atspi.Text", "GetRangeExtents", "(iii)", (0, LARGEST, 0)),
    ("org.a11y.atspi.Accessible", "Foo", "()", ()),
    ("org.a11y.atspi.Accessible", "GetName", "()", ()),
    ("org.a11y.atspi.Accessible", "GetInterfaces", "()", ()),
    ("org.a11y.atspi.Accessible", "GetInterfaces", "(i)", (LARGEST,)),
    ("org.a11y.atspi.Value", "GetCurrentValue", "()", ()),
    ("org.a11y.atspi.Table", "GetAccessibleAt", "(ii)", (0, 0)),
    ("org.a11y.atspi.Selection", "SelectAll", "()", ()),
    ("org.a11y.atspi.Nothing", "Foo", "(s)", ("x",)),
]
UNLISTED_PROPERTIES = [
    ("org.a11y.atspi.Text", "BoundedRanges"),
    ("org.a11y.atspi.Text", "RangeExtents"),
    ("org.a11y.atspi.Text", "OffsetAtPoint"),
    ("org.a11y.atspi.Text", "Text"),
    ("org.a11y.atspi.Component", "AccessibleAtPoint"),
    ("org.a11y.atspi.EditableText", "TextContents"),
    ("org.a11y.atspi.Accessible", "Foo"),
    ("org.a11y.atspi.Nothing", "Name"),
    ("", ""),
]


def call(bus, name, path, interface, member, signature, arguments):
    """A method call as any client on the bus can send it, arguments and all;
    the answer, or the error's name, and how long it took in ms."""
    body = GLib.Variant(signature, arguments) if signature != "()" else None
    start = time.monotonic()
    try:
        answer = bus.call_sync(name, path, interface, member, body, None,
                               Gio.DBusCallFlags.NONE, DEADLINE_MS, None).unpack()
    except GLib.Error as error:
        remote = Gio.DBusError.get_remote_error(error)
        answer = f"{remote}: {error.message}" if remote else error.message
    return answer, (time.monotonic() - start) * 1000


def refused(answer):
    return isinstance(answer, str) and answer.startswith("org.freedesktop.DBus.Error.")


def by_guard(answer):
    """Whether the program's guard refused the call: it says so."""
    return refused(answer) and answer.endswith("is refused by Kadenzor's guard")


def guarded(bus, name):
    """Whether the guard stands in front of Qt's bridge, asked with a call
    that the bridge alone survives too."""
    answer, _ = call(bus, name, f"{ACCESSIBLE_PATH}/root", "org.a11y.atspi.Nothing", "Foo", "()",
                     ())
    return by_guard(answer)


def answered(process, bus, name, path, interface, member, signature, arguments):
    """The answer to a call and how long it took; fails if the call ends the
    program or takes longer than the limit. A call can wait for work an
    earlier one left behind (a repaint after GrabFocus), so a slow answer
    counts when the call is slow again."""
    what = f"{interface}.{member}{signature} {str(arguments)[:60]} on {path}"
    for _ in range(2):
        answer, took = call(bus, name, path, interface, member, signature, arguments)
        if process.poll() is not None:
            raise Failure(f"{what} ended the program (status {process.returncode})")
        if took < ANSWER_LIMIT_MS:
            return answer, took
    raise Failure(f"{what} took {took:.0f} ms")


def program_on_bus(process):
    """A connection to the accessibility bus as any client can open one, and
    the program's name there, once the program has its tree on it."""
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                None, None, Gio.DBusCallFlags.NONE, DEADLINE_MS, None).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT |
        Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
    daemon = ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus")
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise Failure(f"the program ended with status {process.returncode}")
        names, _ = call(bus, *daemon, "ListNames", "()", ())
        for name in names[0]:
            if name.startswith(":") and call(bus, *daemon, "GetConnectionUnixProcessID", "(s)",
                                             (name,))[0] == (process.pid,):
                children, _ = call(bus, name, f"{ACCESSIBLE_PATH}/root",
                                   "org.a11y.atspi.Accessible", "GetChildren", "()", ())
                if not refused(children) and children[0]:
                    return bus, name
        time.sleep(0.2)
    raise Failure("the program never showed up on the accessibility bus")


def objects(bus, name):
    """The paths of the program's accessible objects, the application first."""
    found = []
    waiting = [f"{ACCESSIBLE_PATH}/root"]
    while waiting:
        path = waiting.pop(0)
        found.append(path)
        children, _ = call(bus, name, path, "org.a11y.atspi.Accessible", "GetChildren", "()", ())
        waiting += [child for owner, child in children[0] if owner == name]
    return found


def listed(bus, name, path):
    """What the object's introspection lists: {interface: {member: in-signature}}
    and {interface: {property: (type, access)}}."""
    text, _ = call(bus, name, path, "org.freedesktop.DBus.Introspectable", "Introspect", "()", ())
    methods, properties = {}, {}
    for interface in ElementTree.fromstring(text[0]).iter("interface"):
        iname = interface.get("name")
        for method in interface.iter("method"):
            methods.setdefault(iname, {})[method.get("name")] = "".join(
                arg.get("type") for arg in method.iter("arg") if arg.get("direction", "in") == "in")
        for prop in interface.iter("property"):
            properties.setdefault(iname, {})[prop.get("name")] = (prop.get("type"),
                                                                   prop.get("access"))
    return methods, properties


def argument_sets(signature, full):
    """Ordinary and extreme arguments of a signature of simple types: all
    ordinary, then each extreme value of each place (full) or of every place
    at once (lean)."""
    values = [VALUES[kind] for kind in signature]
    ordinary = tuple(v[0] for v in values)
    found = [ordinary]
    if full:
        for place, kind_values in enumerate(values):
            found += [ordinary[:place] + (v,) + ordinary[place + 1:] for v in kind_values[1:]]
    else:
        depth = max((len(v) for v in values), default=1)
        found += [tuple(v[min(k, len(v) - 1)] for v in values) for k in range(1, depth)]
    return found


def wrong(signature):
    """Arguments of a signature the member does not take."""
    return ("(i)", (LARGEST,)) if signature in ("", "s", "ss") else ("(s)", ("x",))


# Calls that act on the window rather than ask: they would open the error box
# or the context menu and so leave the sweep, or change the tree it walks.
# They get only arguments that name no action.
SKIPPED = {("org.a11y.atspi.Action", "DoAction")}


def calls(methods, properties, full):
    """Every call of the sweep: interface, member, signature, arguments."""
    for interface, members in sorted(methods.items()):
        for member, signature in sorted(members.items()):
            yield interface, member, "()", ()
            yield interface, member, *wrong(signature)
            if (interface, member) in SKIPPED:
                yield interface, member, "(i)", (-1,)
                yield interface, member, "(i)", (LARGEST,)
                continue
            if signature and all(kind in VALUES for kind in signature):
                for arguments in argument_sets(signature, full):
                    yield interface, member, f"({signature})", arguments
    yield from UNLISTED
    names = [(i, p, kind) for i, ps in sorted(properties.items()) for p, (kind, _) in ps.items()]
    names += [(i, p, "i") for i, p in UNLISTED_PROPERTIES]
    for interface, prop, kind in names:
        yield PROPERTIES, "Get", "(ss)", (interface, prop)
        yield PROPERTIES, "Get", "(s)", (interface,)
        yield PROPERTIES, "Set", "(ss)", (interface, prop)
        yield PROPERTIES, "Set", "(ssi)", (interface, prop, 5)
        for value in VALUES.get(kind, [])[:None if full else 2]:
            yield PROPERTIES, "Set", "(ssv)", (interface, prop, GLib.Variant(kind, value))
        yield PROPERTIES, "Set", "(ssv)", (interface, prop, GLib.Variant("s", "x"))


def sweep(bus, name, paths, process, full):
    """Sends every call of the sweep to each object; fails on the first call
    that ends the program or takes longer than the limit. Gives the number of
    calls and the slowest ones (ms, call)."""
    methods, properties = {}, {}
    for path in paths:
        object_methods, object_properties = listed(bus, name, path)
        for interface, members in object_methods.items():
            methods.setdefault(interface, {}).update(members)
        for interface, props in object_properties.items():
            properties.setdefault(interface, {}).update(props)
    # An object that is not there and the tree's own path, besides.
    paths = list(paths) + [f"{ACCESSIBLE_PATH}/123456789", ACCESSIBLE_PATH]
    timings = []
    for path, (interface, member, signature, arguments) in itertools.product(
            paths, list(calls(methods, properties, full))):
        answer, took = answered(process, bus, name, path, interface, member, signature,
                                arguments)
        timings.append((took, f"{interface}.{member}{signature} {str(arguments)[:60]} on {path}",
                        answer))
    timings.sort(key=lambda timing: timing[0], reverse=True)
    return len(timings), timings[:5]


def main():
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_LOGGING_RULES=QUIET)
    process = subprocess.Popen([sys.argv[1]], env=environment)
    try:
        bus, name = program_on_bus(process)
        paths = objects(bus, name)
        start = time.monotonic()
        count, slowest = sweep(bus, name, paths, process, full=True)
        seconds = time.monotonic() - start
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        process.kill()
        process.wait()
    print(f"{count} calls to {len(paths) + 2} objects in {seconds:.1f} s, each answered in time")
    for took, what, answer in slowest:
        print(f"  {took:6.1f} ms  {what}: {str(answer)[:60]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
