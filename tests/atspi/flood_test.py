"""One client on the accessibility bus that sends and never reads: 3,000
calls for the whole text of a field holding 999,000 characters, sent at
once, their answers left unread. Each answer is a megabyte, and the bus
holds up to a gigabyte of them; the program once grew to 2 GB and answered
no other client while the flooder stayed. Now its memory stays under
200 MB, and another client, reading as clients do, gets every answer within
a second, also to the same call for the whole text.

Runs inside a private D-Bus session on an X display (see tests/CMakeLists.txt):
    flood_test.py PROGRAM
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio  # noqa: E402

import raw_bus  # noqa: E402
import sweep  # noqa: E402
from atspi_tree import Failure, find_program, with_role  # noqa: E402

CALLS = 3000
LENGTH = 999000
MEMORY_LIMIT_MB = 200
ANSWER_LIMIT_MS = 1000
TEXT = "org.a11y.atspi.Text"


def megabytes(process, key):
    with open(f"/proc/{process.pid}/status") as status:
        for line in status:
            if line.startswith(key):
                return int(line.split()[1]) // 1024
    raise Failure(f"no {key} for the program")


def sanitized(process):
    """Whether the program runs under AddressSanitizer, whose shadow memory
    and quarantine make its resident memory no measure of the program's."""
    with open(f"/proc/{process.pid}/maps") as maps:
        return any("libasan" in line for line in maps)


def check(condition, message):
    if not condition:
        raise Failure(message)


def main():
    program = sys.argv[1]
    Atspi.set_timeout(sweep.DEADLINE_MS, sweep.DEADLINE_MS)
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                       QT_LOGGING_RULES=sweep.QUIET)
    process = subprocess.Popen([program], env=environment)
    flooder = None
    try:
        app = find_program(process)
        bus, name = sweep.program_on_bus(process)
        if not sweep.guarded(bus, name):
            print("SKIP: the guard does not stand in front of Qt's AT-SPI bridge",
                  file=sys.stderr)
            return 77
        field = with_role(app, Atspi.Role.TEXT)[0]
        Atspi.EditableText.set_text_contents(field, "1" * LENGTH)
        before = megabytes(process, "VmRSS:")
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                    "GetAddress", None, None, Gio.DBusCallFlags.NONE,
                                    sweep.DEADLINE_MS, None).unpack()[0]
        flooder = raw_bus.RawBus(address)
        for _ in range(CALLS):
            flooder.send(name, field.path, TEXT, "GetText", "ii", (0, -1))

        # Another client while the flooder stays: small questions, and the
        # same large one, for five seconds.
        waits = []
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            for arguments in (0, 20), (0, -1):
                answer, took = sweep.call(bus, name, field.path, TEXT, "GetText", "(ii)",
                                          arguments)
                check(not isinstance(answer, str) and len(answer[0]) == min(
                    LENGTH, arguments[1] if arguments[1] >= 0 else LENGTH),
                      f"GetText{arguments} during the flood was answered {str(answer)[:80]!r}")
                waits.append(took)
            time.sleep(0.1)
        during = megabytes(process, "VmRSS:")
        peak = megabytes(process, "VmHWM:")
        print(f"{CALLS} unread GetText(0, -1) of {LENGTH} characters: the program at "
              f"{before} MB before, {during} MB during the flood, peak {peak} MB; another "
              f"client's {len(waits)} calls answered in at most {max(waits):.0f} ms "
              f"(median {sorted(waits)[len(waits) // 2]:.1f} ms)")
        check(peak < MEMORY_LIMIT_MB or sanitized(process), f"the program took {peak} MB")
        check(max(waits) < ANSWER_LIMIT_MS, f"another client waited {max(waits):.0f} ms")

        flooder.close()
        flooder = None
        answer, took = sweep.call(bus, name, field.path, TEXT, "GetText", "(ii)", (0, 5))
        check(answer == ("11111",), f"after the flooder left: {str(answer)[:80]!r}")
        check(process.poll() is None, "the program ended by itself")
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        if flooder is not None:
            flooder.close()
        process.kill()
        process.wait()
    print("the flood left the program's memory bounded and the other client answered")
    return 0


if __name__ == "__main__":
    sys.exit(main())
