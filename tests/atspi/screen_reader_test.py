"""The program as a screen reader sees it, through AT-SPI: the accessible tree
of the window and the error box, and every text query on every field, each
answered within a deadline, also on a million characters; and as any client
on the bus can call it: the calls that crashed it refused, the guard's list
held against the introspection, and a lean sweep (sweep.py) of every call.

Runs inside a private D-Bus session on an X display (see tests/CMakeLists.txt):
    screen_reader_test.py PROGRAM
"""

import functools
import math
import os
import statistics
import subprocess
import sys
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import atspi_tree  # noqa: E402
import sweep  # noqa: E402
from atspi_tree import Failure, find_program  # noqa: E402
from sweep import DEADLINE_MS, LARGEST, PROPERTIES, call  # noqa: E402

# Orca asks with these calls, the only ones Qt 6.4 answers.
warnings.filterwarnings("ignore", r"Atspi\.(Text\.get_text_|Action\.get_action_name)",
                        DeprecationWarning)

# The start of what the program says on stderr where the guard cannot stand.
UNGUARDED_LINE = "kadenzor: Die AT-SPI-Brücke von Qt "

BOUNDARIES = {
    "char": Atspi.TextBoundaryType.CHAR,
    "word start": Atspi.TextBoundaryType.WORD_START,
    "word end": Atspi.TextBoundaryType.WORD_END,
    "sentence start": Atspi.TextBoundaryType.SENTENCE_START,
    "sentence end": Atspi.TextBoundaryType.SENTENCE_END,
    "line start": Atspi.TextBoundaryType.LINE_START,
    "line end": Atspi.TextBoundaryType.LINE_END,
}
QUERIES = {
    "at": Atspi.Text.get_text_at_offset,
    "before": Atspi.Text.get_text_before_offset,
    "after": Atspi.Text.get_text_after_offset,
}

# What each field is given: a unit repeated, and how the unit splits into
# characters, words and sentences (None: not checked piece by piece). A line is
# the whole text, or of a longer one a block of BLOCK characters. Texts stay
# in the Basic Multilingual Plane: Qt counts offsets in UTF-16 units, AT-SPI
# in characters, and the two agree only there.
BLOCK = 10000
TIME = ("time", "3:34:49", 1, None, ["3", ":", "34", ":", "49"], None)
MILLION = ("a million characters", "Lauf 12,5 km. Ziel! ", 50000, list("Lauf 12,5 km. Ziel! "),
           ["Lauf", " ", "12,5", " ", "km", ". ", "Ziel", "! "], ["Lauf 12,5 km. ", "Ziel! "])
CONTENTS = [
    ("empty", "", 1, [], [], []),
    ("digits", "10", 1, ["1", "0"], ["10"], ["10"]),
    ("spaces", "   ", 1, [" "] * 3, ["   "], ["   "]),
    ("number with blanks", "  12  30 ", 1, None, ["  ", "12", "  ", "30", " "], None),
    TIME,
    ("sentences", "Lauf. Zeit!", 1, None, ["Lauf", ". ", "Zeit", "!"], ["Lauf. ", "Zeit!"]),
    ("combining marks", "e\u0301te\u0301 1\u0308", 1,
     ["e\u0301", "t", "e\u0301", " ", "1\u0308"], ["e\u0301te\u0301", " ", "1\u0308"], None),
    ("right to left", "שלום עולם 42", 1, None, ["שלום", " ", "עולם", " ", "42"], None),
    ("mixed directions", "abc مرحبا 5", 1, None, ["abc", " ", "مرحبا", " ", "5"], None),
    MILLION,
]

# What an output field says its time text is: not a clock time.
PREDICTED = "vorausgesagte Zeit in Stunden, Minuten und Sekunden"

# name, description, the labels naming it
FIELDS = [
    ("gelaufene Strecke", "Kilometer", ["gelaufene Strecke:"]),
    ("benötigte Zeit: h", "Stunden", ["benötigte Zeit:", "h"]),
    ("benötigte Zeit: min", "Minuten", ["min"]),
    ("benötigte Zeit: sec", "Sekunden", ["sec"]),
    ("3000m:", PREDICTED, ["3000m:"]),
    ("5000m:", PREDICTED, ["5000m:"]),
    ("7,5km:", PREDICTED, ["7,5km:"]),
    ("10km:", PREDICTED, ["10km:"]),
    ("Halbmarathon:", PREDICTED, ["Halbmarathon:"]),
    ("Marathon:", PREDICTED, ["Marathon:"]),
]
SLIDER = ("Ausdauerfähigkeit: hervorragend bis schlecht", "0 ist hervorragend, 50 ist schlecht",
          ["Ausdauerfähigkeit:", "hervorragend", "schlecht"])


def check(condition, message):
    if not condition:
        raise Failure(message)


def ask(what, call, *args):
    """Calls into the program; a frozen program fails the test here."""
    try:
        return call(*args)
    except GLib.Error as error:
        raise Failure(f"no answer within {DEADLINE_MS} ms to {what}: {error.message}") from None


walk = functools.partial(atspi_tree.walk, ask=ask)
with_role = functools.partial(atspi_tree.with_role, ask=ask)
press = functools.partial(atspi_tree.press, ask=ask)


def labelled_by(node):
    names = []
    for relation in ask("relations", node.get_relation_set):
        if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
            names += [relation.get_target(i).get_name() for i in range(relation.get_n_targets())]
    return sorted(names)


def check_tree(app, fields):
    frames = [child for child in walk(app) if child.get_role() == Atspi.Role.FRAME]
    check([f.get_name() for f in frames] == ["Kadenzor"],
          f"expected one frame named Kadenzor, found {[f.get_name() for f in frames]}")

    seen = [(f.get_name(), f.get_description(), labelled_by(f)) for f in fields]
    expected = [(name, description, sorted(labels)) for name, description, labels in FIELDS]
    check(seen == expected, f"fields: expected {expected}, found {seen}")

    sliders = with_role(app, Atspi.Role.SCROLL_BAR)
    check(len(sliders) == 1, f"expected one slider, found {len(sliders)}")
    slider = sliders[0]
    seen = (slider.get_name(), slider.get_description(), labelled_by(slider))
    expected = (SLIDER[0], SLIDER[1], sorted(SLIDER[2]))
    check(seen == expected, f"slider: expected {expected}, found {seen}")
    value = (slider.get_minimum_value(), slider.get_maximum_value(), slider.get_current_value())
    check(value == (0, 50, 25), f"slider range and value: {value}")

    # Labels without an ampersand give their fields no access keys.
    for node in fields + sliders:
        actions = range(Atspi.Action.get_n_actions(node))
        keys = [Atspi.Action.get_key_binding(node, i) for i in actions]
        check(not any(keys), f"{node.get_name()!r} has access keys {keys}")

    for label in with_role(app, Atspi.Role.LABEL):
        for relation in label.get_relation_set():
            if relation.get_relation_type() == Atspi.RelationType.LABEL_FOR:
                target = relation.get_target(0)
                check(label.get_name() in labelled_by(target),
                      f"{label.get_name()!r} labels {target.get_name()!r}, which does not say so")


def offsets(length, unit):
    """Every offset of a short text; of a long one, its ends and a stretch in
    its middle, enough to meet every kind of piece there and its edges."""
    if length <= 100:
        return range(length + 1)
    middle = length // 2
    return sorted(set(range(6)) | set(range(length - 5, length + 1)) |
                  set(range(middle - len(unit) - 1, middle + len(unit) + 2)))


class Pieces:
    """Where each offset's piece starts and ends, for a unit cut into pieces
    and repeated."""

    def __init__(self, unit, pieces):
        self.unit = unit
        self.spans = []
        start = 0
        for piece in pieces:
            self.spans += [(piece, start, start + len(piece))] * len(piece)
            start += len(piece)

    def holding(self, offset):
        base = offset - offset % len(self.unit)
        piece, start, end = self.spans[offset % len(self.unit)]
        return piece, base + start, base + end


class Queries:
    """Asks a field for its pieces of text, each question once."""

    def __init__(self, field, label):
        self.field = field
        self.label = label
        self.answers = {}

    def __call__(self, direction, boundary_name, offset):
        key = (direction, boundary_name, offset)
        if key not in self.answers:
            what = f"{direction} offset {offset}, {boundary_name}, in the field of {self.label}"
            found = ask(what, QUERIES[direction], self.field, offset, BOUNDARIES[boundary_name])
            self.answers[key] = (found.content, found.start_offset, found.end_offset)
        return self.answers[key]

    def sweep(self, length, unit):
        for offset in offsets(length, unit):
            for boundary_name in BOUNDARIES:
                for direction in QUERIES:
                    self(direction, boundary_name, offset)


def check_answers(query, label, unit, repeat, split):
    content = unit * repeat
    length = len(content)
    for boundary_name in BOUNDARIES:
        kind = boundary_name.split()[0]
        if kind == "line":
            block = content[:BLOCK]
            expected_pieces = Pieces(block, [block]) if content else None
        else:
            known = split[kind] is not None and unit
            expected_pieces = Pieces(unit, split[kind]) if known else None
        for offset in offsets(length, unit):
            where = f"{boundary_name} at offset {offset} of {label}"
            piece, start, end = query("at", boundary_name, offset)
            check(0 <= start <= end <= length and piece == content[start:end],
                  f"{where}: ({piece[:40]!r}, {start}, {end}) is not a piece of the text")
            if offset == length and (kind == "char" or length == 0):
                expected = ("", length, length)
            elif expected_pieces is not None:
                expected = expected_pieces.holding(min(offset, length - 1))
            else:
                expected = (piece, start, end)
                check(start <= min(offset, length - 1) < end, f"{where}: ({start}, {end})")
            check((piece, start, end) == expected,
                  f"{where}: expected {expected}, found {(piece[:40], start, end)}")

            before = query("before", boundary_name, offset)
            expected = query("at", boundary_name, start - 1) if start > 0 else ("", 0, 0)
            check(before == expected, f"{where}, before: expected {expected[1:]}, got {before[1:]}")
            after = query("after", boundary_name, offset)
            expected = query("at", boundary_name, end) if end < length else ("", length, length)
            check(after == expected, f"{where}, after: expected {expected[1:]}, got {after[1:]}")


def check_places(field, label, offsets=None):
    """Where each character in sight of a left-to-right text is on screen:
    over the field, one after the other, and found again at its middle. A
    short text is in sight whole; of a long one, some of the given offsets are
    in a row."""
    screen = Atspi.CoordType.SCREEN
    box = field.get_extents(screen)
    right = box.x
    count = ask("character count", Atspi.Text.get_character_count, field)
    shown = []
    for offset in range(count) if offsets is None else offsets:
        place = ask("a character's place", Atspi.Text.get_character_extents, field, offset, screen)
        if offsets is not None and place.width == 0:
            continue
        shown.append(offset)
        where = f"character {offset} of {label} at {(place.x, place.y, place.width, place.height)}"
        check(place.width > 0 and box.x < place.x + place.width and place.x < box.x + box.width
              and box.y <= place.y and place.y + place.height <= box.y + box.height,
              f"{where}: not over the field at {(box.x, box.y, box.width, box.height)}")
        check(place.x >= right - 1, f"{where}: not right of the one before")
        right = place.x + place.width
        middle = (place.x + place.width // 2, place.y + place.height // 2)
        if box.x <= middle[0] < box.x + box.width:
            found = ask("offset at a point", Atspi.Text.get_offset_at_point, field, *middle,
                        screen)
            check(found == offset, f"{where}: its middle is at offset {found}")
    check(len(shown) >= 5 and shown == list(range(shown[0], shown[-1] + 1)),
          f"the characters of {label} in sight are {shown}")


def check_ranges(field, label):
    """A range's box is the union of its characters' boxes, counted from the
    screen, the window or the parent alike."""
    count = ask("character count", Atspi.Text.get_character_count, field)
    parent = field.get_parent().get_extents(Atspi.CoordType.SCREEN)
    origins = {Atspi.CoordType.SCREEN: (0, 0), Atspi.CoordType.PARENT: (parent.x, parent.y)}
    for coords, (left, top) in origins.items():
        boxes = [ask("a character's place", Atspi.Text.get_character_extents, field, offset,
                     Atspi.CoordType.SCREEN) for offset in range(count)]
        boxes = [(b.x - left, b.y - top, b.x + b.width - left, b.y + b.height - top)
                 for b in boxes]
        for start, end in [(0, count), (0, -1), (2, 5), (count - 1, count), (-HUGE, HUGE),
                           (3, 3), (5, 2), (count, HUGE)]:
            inside = boxes[max(start, 0):count if end == -1 else min(end, count)]
            expected = (0, 0, 0, 0)
            if inside:
                x, y = min(b[0] for b in inside), min(b[1] for b in inside)
                expected = (x, y, max(b[2] for b in inside) - x, max(b[3] for b in inside) - y)
            found = ask("a range's place", Atspi.Text.get_range_extents, field, start, end,
                        coords)
            found = (found.x, found.y, found.width, found.height)
            check(found == expected, f"range {start}..{end} of {label} in {coords.value_nick} "
                                     f"coordinates is at {found}, not {expected}")
    # The window's coordinates: as Qt counts them for single characters.
    window = Atspi.CoordType.WINDOW
    first = ask("a character's place", Atspi.Text.get_character_extents, field, 0, window)
    found = ask("a range's place", Atspi.Text.get_range_extents, field, 0, 1, window)
    check((found.x, found.y, found.width, found.height) ==
          (first.x, first.y, first.width, first.height),
          f"the first character of {label} is at {(first.x, first.y)} in the window, "
          f"its range at {(found.x, found.y)}")


def check_text_queries(fields):
    queries = []
    for field, (label, unit, repeat, *_) in zip(fields, CONTENTS):
        content = unit * repeat
        ask(f"setting the text {label}", Atspi.EditableText.set_text_contents, field, content)
        shown = ask("the text", Atspi.Text.get_text, field, 0, -1)
        check(shown == content, f"the field holding {label} shows {shown[:40]!r}")
        queries.append(Queries(field, label))
    check_places(fields[CONTENTS.index(TIME)], TIME[0])
    check_ranges(fields[CONTENTS.index(TIME)], TIME[0])
    # A long text scrolled to its middle and to its end.
    million = fields[CONTENTS.index(MILLION)]
    length = len(MILLION[1]) * MILLION[2]
    for caret in length // 2, length:
        ask("moving the caret", Atspi.Text.set_caret_offset, million, caret)
        check_places(million, f"{MILLION[0]}, at {caret}", range(caret - 300, caret + 300))
    # First every query on every field is answered in time, then each answer
    # is checked.
    for query, (_, unit, repeat, *_) in zip(queries, CONTENTS):
        query.sweep(len(unit) * repeat, unit)
    for query, (label, unit, repeat, *split) in zip(queries, CONTENTS):
        check_answers(query, label, unit, repeat, dict(zip(["char", "word", "sentence"], split)))


# What a text query may cost on a field of a million characters: no more than
# on a short text. Each is timed five times and the fastest counts, which is
# what the query costs when nothing else runs, so that a busy machine does
# not fail it; the figures are printed.
QUERY_COST_MS = 5
TEXT = "org.a11y.atspi.Text"


def check_million_queries(process, field):
    """Every text query at the ends and in the middle of a million
    characters, each boundary type of each, costs no more than on a short
    text: each answer looks at the stretch of text around its offset."""
    bus, name = sweep.program_on_bus(process)
    length = ask("character count", Atspi.Text.get_character_count, field)
    check(length == 1000000, f"the field holds {length} characters")
    box = field.get_extents(Atspi.CoordType.SCREEN)
    queries = [(TEXT, "GetOffsetAtPoint", "(iiu)", (box.x + box.width // 2, box.y + 5, 0)),
               (TEXT, "GetRangeExtents", "(iiu)", (0, -1, 0)),
               (TEXT, "GetRangeExtents", "(iiu)", (0, length, 1)),
               (PROPERTIES, "Get", "(ss)", (TEXT, "CharacterCount")),
               (PROPERTIES, "Get", "(ss)", (TEXT, "CaretOffset")),
               (TEXT, "GetNSelections", "()", ()), (TEXT, "GetSelection", "(i)", (0,)),
               (TEXT, "GetDefaultAttributes", "()", ())]
    for offset in 0, length // 2 + 7, length - 1, length:
        queries += [(TEXT, member, "(iu)", (offset, boundary))
                    for member in ("GetTextAtOffset", "GetTextBeforeOffset", "GetTextAfterOffset")
                    for boundary in range(7)]
        # Qt 6.8's and later: refused where the bridge does not list it.
        queries += [(TEXT, "GetStringAtOffset", "(iu)", (offset, granularity))
                    for granularity in range(5)]
        queries += [(TEXT, "GetCharacterAtOffset", "(i)", (offset,)),
                    (TEXT, "GetCharacterExtents", "(iu)", (offset, 0)),
                    (TEXT, "GetRangeExtents", "(iiu)", (offset, offset + 20, 0)),
                    (TEXT, "GetText", "(ii)", (offset, offset + 20)),
                    (TEXT, "GetAttributeRun", "(ib)", (offset, True)),
                    (TEXT, "GetAttributes", "(i)", (offset,)),
                    (TEXT, "GetAttributeValue", "(is)", (offset, "size"))]
    figures = []
    for interface, member, signature, arguments in queries:
        times = [call(bus, name, field.path, interface, member, signature, arguments)[1]
                 for _ in range(5)]
        figures.append((min(times), statistics.median(times), f"{member}{arguments}"))
    figures.sort(reverse=True)
    print(f"{len(queries)} text queries on a million characters, fastest of five tries: median "
          f"{statistics.median(took for took, _, _ in figures):.2f} ms, slowest "
          + ", ".join(f"{what} {took:.2f} ms (median {median:.2f})"
                      for took, median, what in figures[:3]))
    for took, _, what in figures:
        check(took < QUERY_COST_MS, f"{what} on a million characters took {took:.1f} ms")


def settle(bus, name, field):
    """Waits until the program has painted: until two calls in a row, 50 ms
    apart, are answered at once. The first may come before a paint that is
    due, the second waits for it."""
    fast = 0
    deadline = time.monotonic() + 30
    while fast < 2 and time.monotonic() < deadline:
        time.sleep(0.05)
        _, took = call(bus, name, field.path, PROPERTIES, "Get", "(ss)", (TEXT, "CaretOffset"))
        fast = fast + 1 if took < QUERY_COST_MS else 0


# A million characters of right-to-left text, words and digits.
RIGHT_TO_LEFT = "שלום עולם 42. " * (1000000 // len("שלום עולם 42. "))


def check_first_places(process, field):
    """The first character box and the first offset at a point after the
    caret moves, on a million characters left to right and right to left,
    cost no more than on a short text: each lays out the stretch the field
    shows, never the text up to the caret. Each is timed five times, after
    five moves, once the field has painted."""
    bus, name = sweep.program_on_bus(process)
    box = field.get_extents(Atspi.CoordType.SCREEN)
    for label, text in ("left to right", MILLION[1] * MILLION[2]), ("right to left", RIGHT_TO_LEFT):
        ask("setting the text", Atspi.EditableText.set_text_contents, field, text)
        length = len(text)
        figures = {"GetCharacterExtents": [], "GetOffsetAtPoint": []}
        for move in range(10):
            # Far into the text, where laying it out up to the caret costs most.
            caret = length - 5000 - move * 20000
            ask("moving the caret", Atspi.Text.set_caret_offset, field, caret)
            settle(bus, name, field)
            if move % 2 == 0:
                member, signature, arguments = "GetCharacterExtents", "(iu)", (caret, 0)
            else:
                member, signature = "GetOffsetAtPoint", "(iiu)"
                arguments = (box.x + box.width // 2, box.y + box.height // 2, 0)
            answer, took = call(bus, name, field.path, TEXT, member, signature, arguments)
            check(not isinstance(answer, str), f"{member}{arguments}: {answer!r}")
            figures[member].append(took)
        print(f"first after a caret move on a million characters, {label}, fastest of five: " +
              ", ".join(f"{member} {min(times):.2f} ms" for member, times in figures.items()))
        for member, times in figures.items():
            check(min(times) < QUERY_COST_MS,
                  f"the first {member} after a caret move, {label}, took {min(times):.1f} ms")


def wait_for(condition, what):
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        found = condition()
        if found:
            return found
        time.sleep(0.2)
    raise Failure(f"{what} never came")


def check_error_box(app, fields):
    for field in fields[:4]:
        ask("emptying a field", Atspi.EditableText.set_text_contents, field, "")
    [button] = [b for b in with_role(app, Atspi.Role.PUSH_BUTTON) if b.get_name() == "berechnen"]
    press(button)
    alert = wait_for(lambda: next(iter(with_role(app, Atspi.Role.ALERT)), None), "the error box")
    message = " ".join([alert.get_name(), alert.get_description()] +
                       [label.get_name() for label in with_role(alert, Atspi.Role.LABEL)])
    check("kein gültiger Gleitkommawert" in message, f"the error box says {message!r}")
    buttons = with_role(alert, Atspi.Role.PUSH_BUTTON)
    check([b.get_name() for b in buttons] == ["OK"],
          f"the error box has buttons {[b.get_name() for b in buttons]}")
    press(buttons[0])
    wait_for(lambda: not with_role(app, Atspi.Role.ALERT), "closing the error box")


# Arguments far outside any text: each answer must take time in the size of
# the text, never of the arguments.
HUGE = 10 ** 7
HOSTILE_QUERIES = [
    ("text", Atspi.Text.get_text, -HUGE, HUGE),
    ("text at", Atspi.Text.get_text_at_offset, HUGE, Atspi.TextBoundaryType.WORD_START),
    ("text before", Atspi.Text.get_text_before_offset, -HUGE, Atspi.TextBoundaryType.CHAR),
    ("attribute run", Atspi.Text.get_attribute_run, HUGE, False),
    ("character extents", Atspi.Text.get_character_extents, -HUGE, Atspi.CoordType.SCREEN),
    ("offset at point", Atspi.Text.get_offset_at_point, -HUGE, HUGE, Atspi.CoordType.SCREEN),
    ("selection", Atspi.Text.get_selection, HUGE),
    ("setting the selection", Atspi.Text.set_selection, 0, -HUGE, HUGE),
    ("setting the caret", Atspi.Text.set_caret_offset, HUGE),
    ("range extents before the text", Atspi.Text.get_range_extents, -LARGEST - 1, -1,
     Atspi.CoordType.SCREEN),
    ("range extents past the text", Atspi.Text.get_range_extents, 0, LARGEST,
     Atspi.CoordType.WINDOW),
    ("range extents of every offset", Atspi.Text.get_range_extents, -LARGEST - 1, LARGEST,
     Atspi.CoordType.PARENT),
]
QUERY_LIMIT_MS = 100


def timed(what, call, *args):
    start = time.monotonic()
    answer = ask(what, call, *args)
    return answer, (time.monotonic() - start) * 1000


def check_hostile_queries(field):
    ask("setting a time", Atspi.EditableText.set_text_contents, field, "3:34:49")
    worst = (0, "")
    for what, query, *args in HOSTILE_QUERIES:
        _, took = timed(what, query, field, *args)
        print(f"{what}: {took:.1f} ms")
        worst = max(worst, (took, what))
        check(took < QUERY_LIMIT_MS, f"{what} {args} took {took:.0f} ms")
    run = ask("attribute run", Atspi.Text.get_attribute_run, field, 6, False)
    check((run.start_offset, run.end_offset) == (0, 7),
          f"the attribute run at the last character is {run.start_offset, run.end_offset}")
    print(f"the slowest query, {worst[1]}, took {worst[0]:.1f} ms")


# Calls on which Qt's bridge crashed the program or set what it was not sent,
# each on the kind of object it was tried on; every one is refused now.
HOSTILE_CALLS = [
    ("every", PROPERTIES, "Foo", "()", ()),
    ("every", PROPERTIES, "GetAll", "(s)", ("org.a11y.atspi.Accessible",)),
    ("field", PROPERTIES, "Get", "(ss)", ("org.a11y.atspi.Text", "BoundedRanges")),
    ("field", PROPERTIES, "Get", "(ss)", ("org.a11y.atspi.Text", "RangeExtents")),
    ("field", PROPERTIES, "Get", "(ss)", ("org.a11y.atspi.Text", "OffsetAtPoint")),
    ("field", PROPERTIES, "Get", "(ss)", ("org.a11y.atspi.Component", "AccessibleAtPoint")),
    ("field", "org.a11y.atspi.Text", "GetBoundedRanges", "(iiiiuuu)", (0, 0, 99, 99, 0, 0, 0)),
    ("field", "org.a11y.atspi.Text", "GetRangeExtents", "(iii)", (0, LARGEST, 0)),
    ("field", "org.a11y.atspi.Text", "GetText", "()", ()),
    ("slider", "org.a11y.atspi.Text", "GetText", "(ii)", (0, -1)),
    ("application", "org.a11y.atspi.Application", "SetId", "()", ()),
    ("application", PROPERTIES, "Set", "(ssv)",
     ("org.a11y.atspi.Application", "Id", GLib.Variant("i", 7))),
]

# Members the objects list that the guard keeps from Qt's bridge all the same
# (Properties.GetAll is among the calls above).
KEPT_OUT = {
    ("org.a11y.atspi.Text", "GetBoundedRanges"),
    ("org.a11y.atspi.Application", "GetApplicationBusAddress"),
    ("org.a11y.atspi.Component", "SetExtents"),
    ("org.a11y.atspi.Component", "SetPosition"),
    ("org.a11y.atspi.Component", "SetSize"),
}
KEPT_OUT_INTERFACES = {"org.a11y.atspi.Collection"}
# Members the bridge answers without listing them, which screen readers ask.
UNLISTED_ANSWERED = [("org.a11y.atspi.Accessible", "GetInterfaces", "()", ())]


def check_refused(process, bus, name, what, path, interface, member, signature, arguments):
    answer, _ = sweep.answered(process, bus, name, path, interface, member, signature, arguments)
    check(sweep.by_guard(answer), f"{interface}.{member}{signature} {str(arguments)[:40]} on "
                                  f"{path} ({what}) was answered {str(answer)[:80]!r}")


def check_hostile_calls(process, bus, name, nodes, fields, slider):
    """The calls that crashed the program are refused, and so is every member
    of every object called without the arguments it takes; a child index
    outside the children finds none. The program lives on."""
    kinds = {"field": [fields[0].path], "slider": [slider.path],
             "application": [f"{sweep.ACCESSIBLE_PATH}/root"],
             "every": sorted({node.path for node in nodes})}
    for kind, interface, member, signature, arguments in HOSTILE_CALLS:
        for path in kinds[kind]:
            check_refused(process, bus, name, "crashed before", path, interface, member,
                          signature, arguments)
    none = ((name, "/org/a11y/atspi/null"),)
    for path in kinds["every"]:
        methods, _ = sweep.listed(bus, name, path)
        for interface, members in methods.items():
            for member, signature in members.items():
                if signature:
                    check_refused(process, bus, name, "no arguments", path, interface, member,
                                  "()", ())
        for index in LARGEST, -1:
            answer, _ = call(bus, name, path, "org.a11y.atspi.Accessible", "GetChildAtIndex",
                             "(i)", (index,))
            check(answer == none, f"child {index} of {path} is {answer!r}")


def check_property_sets(process, bus, name, fields):
    """Properties.Set of anything but a value is refused: Qt's bridge wrote the
    interface's name into a field, output fields too, for TextContents, and
    put the caret at 0 for CaretOffset."""
    ask("setting a text", Atspi.EditableText.set_text_contents, fields[0], "12,5")
    ask("moving the caret", Atspi.Text.set_caret_offset, fields[0], 2)
    for field in fields[0], fields[-1]:
        before = ask("the text", Atspi.Text.get_text, field, 0, -1)
        check_refused(process, bus, name, "set the text", field.path, PROPERTIES, "Set", "(ssv)",
                      ("org.a11y.atspi.EditableText", "TextContents", GLib.Variant("s", "5")))
        after = ask("the text", Atspi.Text.get_text, field, 0, -1)
        check(after == before, f"Set TextContents made {before[:20]!r} {after[:40]!r}")
    check_refused(process, bus, name, "set the caret", fields[0].path, PROPERTIES, "Set", "(ssv)",
                  ("org.a11y.atspi.Text", "CaretOffset", GLib.Variant("i", 4)))
    caret = ask("the caret", Atspi.Text.get_caret_offset, fields[0])
    check(caret == 2, f"Set CaretOffset moved the caret from 2 to {caret}")


def check_list(bus, name, paths):
    """The guard's list against the objects' introspection: each member and
    property an object lists is answered with the arguments it takes, unless
    it is one of those kept out on purpose, which are refused."""
    answered, kept_out = 0, set()
    for path in paths:
        methods, properties = sweep.listed(bus, name, path)
        kept_out |= {f"{interface}.*" for interface in methods if interface in KEPT_OUT_INTERFACES}
        asked = [(interface, member, f"({signature})", sweep.argument_sets(signature, False)[0])
                 for interface, members in methods.items()
                 if interface != PROPERTIES and interface not in KEPT_OUT_INTERFACES
                 for member, signature in members.items()
                 if all(kind in sweep.VALUES for kind in signature)]
        asked += [(PROPERTIES, "Get", "(ss)", (interface, prop))
                  for interface, props in properties.items() for prop in props]
        asked += UNLISTED_ANSWERED
        for interface, member, signature, arguments in asked:
            if (interface, member) in sweep.SKIPPED:
                arguments = (-1,)
            answer, _ = call(bus, name, path, interface, member, signature, arguments)
            expected = (interface, member) in KEPT_OUT
            check(sweep.by_guard(answer) == expected,
                  f"{interface}.{member}{arguments} on {path}: {str(answer)[:80]!r}, "
                  f"expected {'a refusal' if expected else 'an answer'}")
            if expected:
                kept_out.add(f"{interface}.{member}")
            else:
                answered += 1
    print(f"{answered} listed calls answered; kept out: {', '.join(sorted(kept_out))}")


def check_slider_values(bus, name, slider):
    """A value set from outside its range, or not a number, stays within the
    range."""
    values = [(10.0, 10), (math.inf, 50), (-1e12, 0), (math.nan, 0), (30.6, 31)]
    for value, expected in values:
        call(bus, name, slider.path, "org.a11y.atspi.Value", "SetCurrentValue", "(d)", (value,))
        found = ask("the slider's value", Atspi.Value.get_current_value, slider)
        check(found == expected, f"SetCurrentValue({value}) set the slider to {found}")
    for value, expected in values:
        ask("setting the slider", Atspi.Value.set_current_value, slider, value)
        found = ask("the slider's value", Atspi.Value.get_current_value, slider)
        check(found == expected, f"setting the slider to {value} set it to {found}")
    ask("setting the slider", Atspi.Value.set_current_value, slider, 25)


def check_edits(app, field):
    """Edits from a screen reader follow the rules of typing."""
    def edited(what, call, *args):
        ask("setting the text", Atspi.EditableText.set_text_contents, field, "abcdef")
        ask(what, call, field, *args)
        return ask("the text", Atspi.Text.get_text, field, 0, -1)

    cases = [
        ("deleting from before the start", Atspi.EditableText.delete_text, (-5, 3), "abcdef"),
        ("deleting past the end", Atspi.EditableText.delete_text, (4, HUGE), "abcdef"),
        ("inserting past the end", Atspi.EditableText.insert_text, (HUGE, "X", 1), "abcdef"),
        ("inserting before the start", Atspi.EditableText.insert_text, (-1, "X", 1), "abcdef"),
        ("inserting with a length beyond the text", Atspi.EditableText.insert_text,
         (0, "1", 300), "1abcdef"),
        ("inserting with the largest length", Atspi.EditableText.insert_text,
         (0, "1", LARGEST), "1abcdef"),
        ("inserting with a negative length", Atspi.EditableText.insert_text, (0, "1", -1),
         "abcdef"),
        ("inserting part of the text", Atspi.EditableText.insert_text, (0, "12", 1), "1abcdef"),
        ("inserting half a character", Atspi.EditableText.insert_text, (0, "1\U0001F3C3", 2),
         "1abcdef"),
        ("inserting", Atspi.EditableText.insert_text, (3, "X", 1), "abcXdef"),
        ("deleting", Atspi.EditableText.delete_text, (1, 3), "adef"),
    ]
    for what, edit, args, expected in cases:
        found = edited(what, edit, *args)
        check(found == expected, f"{what}: the field holds {found[:40]!r}, not {expected!r}")

    too_long = "1" * 2000000
    found = edited("setting two million characters", Atspi.EditableText.set_text_contents,
                   too_long)
    check(found == "abcdef", f"two million characters made the field {found[:40]!r}…")
    close_length_box(app)


def close_length_box(app):
    """Closes the box that refused an edit for its length."""
    alert = wait_for(lambda: next(iter(with_role(app, Atspi.Role.ALERT)), None), "the error box")
    message = " ".join(label.get_name() for label in with_role(alert, Atspi.Role.LABEL))
    check("höchstens 1.000.000 Zeichen" in message, f"the error box says {message!r}")
    press(with_role(alert, Atspi.Role.PUSH_BUTTON)[0])
    wait_for(lambda: not with_role(app, Atspi.Role.ALERT), "closing the error box")


EDITABLE = Atspi.EditableText


def check_edit_answers(app, fields):
    """Each edit answers whether it changed the text: Qt's bridge said yes to
    every one, also to those refused for their length or while a box was
    open."""
    field = fields[0]

    def answered(what, call, args, expected, after):
        ask("setting the text", EDITABLE.set_text_contents, field, "abcdef")
        answer = ask(what, call, field, *args)
        found = ask("the text", Atspi.Text.get_text, field, 0, -1)
        check(answer == expected and found == after,
              f"{what}: answered {answer}, the field holds {found[:40]!r}, "
              f"expected {expected} and {after!r}")

    # In turn, on "abcdef" each: the clipboard holds what was copied or cut
    # last. CopyText answers nothing, and libatspi says true for it.
    cases = [
        ("inserting", EDITABLE.insert_text, (3, "X", 1), True, "abcXdef"),
        ("inserting nothing", EDITABLE.insert_text, (3, "", 0), False, "abcdef"),
        ("inserting before the start", EDITABLE.insert_text, (-1, "X", 1), False, "abcdef"),
        ("deleting", EDITABLE.delete_text, (1, 3), True, "adef"),
        ("deleting nothing", EDITABLE.delete_text, (2, 2), False, "abcdef"),
        ("deleting past the end", EDITABLE.delete_text, (4, HUGE), False, "abcdef"),
        ("copying", EDITABLE.copy_text, (0, 2), True, "abcdef"),
        ("copying nothing", EDITABLE.copy_text, (3, 3), True, "abcdef"),
        ("pasting what was copied", EDITABLE.paste_text, (6,), True, "abcdefab"),
        ("cutting", EDITABLE.cut_text, (2, 4), True, "abef"),
        ("cutting nothing", EDITABLE.cut_text, (5, 5), False, "abcdef"),
        ("pasting what was cut", EDITABLE.paste_text, (0,), True, "cdabcdef"),
    ]
    for what, call, args, expected, after in cases:
        answered(what, call, args, expected, after)
    ask("setting the text", EDITABLE.set_text_contents, field, "")
    answer = ask("setting no text", EDITABLE.set_text_contents, field, "")
    check(answer is False, f"setting an empty field empty answered {answer}")

    # 600,000 characters and 600,000 more, in an input field and in an
    # output field: refused, with the box; while it is open every edit is
    # dropped, and says so.
    half = 600000
    for field in fields[0], fields[-1]:
        check(ask("setting the text", EDITABLE.set_text_contents, field, "1" * half) is True,
              "600,000 characters were not taken")
        answer = ask("inserting 600,000 more", EDITABLE.insert_text, field, 0, "2" * half, half)
        length = ask("the length", Atspi.Text.get_character_count, field)
        check(answer is False and length == half,
              f"inserting 600,000 more answered {answer}, the field holds {length} characters")
        wait_for(lambda: next(iter(with_role(app, Atspi.Role.ALERT)), None), "the error box")
        for what, call, args in [("inserting", EDITABLE.insert_text, (0, "3", 1)),
                                 ("deleting", EDITABLE.delete_text, (0, 1)),
                                 ("setting the text", EDITABLE.set_text_contents, ("3",)),
                                 ("cutting", EDITABLE.cut_text, (0, 1)),
                                 ("pasting", EDITABLE.paste_text, (0,))]:
            answer = ask(what, call, field, *args)
            length = ask("the length", Atspi.Text.get_character_count, field)
            check(answer is False and length == half,
                  f"{what} while the box is open answered {answer}, the field holds "
                  f"{length} characters")
        close_length_box(app)
        ask("emptying the field", EDITABLE.set_text_contents, field, "")


def lean_sweep(process, bus, name, app, fields, slider):
    """The sweep over a few objects of each kind, with extreme values of
    each type at once."""
    kinds = [Atspi.Role.FRAME, Atspi.Role.PUSH_BUTTON, Atspi.Role.LABEL]
    paths = [f"{sweep.ACCESSIBLE_PATH}/root", fields[0].path, fields[-1].path, slider.path]
    paths += [with_role(app, role)[0].path for role in kinds]
    count, slowest = sweep.sweep(bus, name, paths, process, full=False)
    took, what, _ = slowest[0]
    print(f"{count} calls of the sweep answered in time, the slowest {what} in {took:.1f} ms")


def main():
    program = sys.argv[1]
    Atspi.set_timeout(DEADLINE_MS, DEADLINE_MS)
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="de_DE.UTF-8",
                       QT_LOGGING_RULES=sweep.QUIET)
    said = tempfile.TemporaryFile()
    process = subprocess.Popen([program], env=environment, stderr=said)
    try:
        app = find_program(process)
        fields = with_role(app, Atspi.Role.TEXT)
        check(len(fields) == len(CONTENTS), f"expected {len(CONTENTS)} fields, found {len(fields)}")
        bus, name = sweep.program_on_bus(process)
        [slider] = with_role(app, Atspi.Role.SCROLL_BAR)
        if not sweep.guarded(bus, name):
            # Qt's bridge on another connection than the one the guard looks
            # for, or not the kind it knows: the program runs, but hostile
            # calls would end it, and the ranges are the bridge's own. It
            # says so; CI, which must not turn green without the guard,
            # fails.
            check_tree(app, fields)
            said.seek(0)
            check(UNGUARDED_LINE in said.read().decode(errors="replace"),
                  "the guard does not stand and the program did not say so")
            version, _ = call(bus, name, f"{sweep.ACCESSIBLE_PATH}/root", PROPERTIES, "Get",
                              "(ss)", ("org.a11y.atspi.Application", "Version"))
            unguarded = f"the guard does not stand in front of the AT-SPI bridge of Qt {version[0]}"
            if os.environ.get("CI"):
                raise Failure(f"{unguarded} (CI is set)")
            print(f"SKIP: {unguarded}; the program runs and says so, no other check was made",
                  file=sys.stderr)
            return 77
        check_text_queries(fields)
        check_million_queries(process, fields[CONTENTS.index(MILLION)])
        check_first_places(process, fields[CONTENTS.index(MILLION)])
        check_tree(app, fields)
        check_error_box(app, fields)
        check_edits(app, fields[-1])
        check_edit_answers(app, fields)
        check_hostile_queries(fields[-1])
        check_hostile_calls(process, bus, name, list(walk(app)), fields, slider)
        check_property_sets(process, bus, name, fields)
        check_list(bus, name, sorted({node.path for node in walk(app)}))
        lean_sweep(process, bus, name, app, fields, slider)
        check_slider_values(bus, name, slider)
        check(process.poll() is None, "the program ended by itself")
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        process.kill()
        process.wait()
        said.seek(0)
        sys.stderr.write(said.read().decode(errors="replace"))
    print("the tree is complete, every text query was answered in time, every hostile call "
          "was refused")
    return 0


if __name__ == "__main__":
    sys.exit(main())
