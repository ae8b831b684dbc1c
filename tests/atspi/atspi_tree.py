"""What the AT-SPI tests share: their failure, and the program's accessible
tree as they find and walk it. Every call into the program goes through
ask(what, call, *args): straight by default; screen_reader_test.py passes
one that turns a call left unanswered into a Failure.
"""

import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


class Failure(Exception):
    pass


def straight(what, call, *args):
    del what
    return call(*args)


def walk(node, ask=straight):
    yield node
    for i in range(ask("child count", node.get_child_count)):
        child = ask("a child", node.get_child_at_index, i)
        if child is not None:
            yield from walk(child, ask)


def with_role(root, role, ask=straight):
    return [node for node in walk(root, ask) if ask("role", node.get_role) == role]


def press(node, ask=straight):
    names = [Atspi.Action.get_action_name(node, i) for i in range(Atspi.Action.get_n_actions(node))]
    if "Press" not in names:
        raise Failure(f"{node.get_name()!r} has no press action: {names}")
    ask(f"pressing {node.get_name()!r}", Atspi.Action.do_action, node, names.index("Press"))


def find_program(process):
    """The program's application node, once it shows its window."""
    deadline = time.monotonic() + 60
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise Failure(f"the program ended with status {process.returncode}")
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            if app is not None and app.get_process_id() == process.pid and app.get_child_count():
                return app
        time.sleep(0.2)
    raise Failure("the program never showed up on the accessibility bus")
