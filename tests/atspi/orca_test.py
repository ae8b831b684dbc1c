"""What a blind runner hears: the program used with the Orca screen reader,
through the keyboard only, with Orca's speech read from its debug output.

Runs inside a private D-Bus session on an X display (see tests/CMakeLists.txt):
    orca_test.py PROGRAM
Speech goes through speech-dispatcher and eSpeak NG to ALSA's null device.
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

from atspi_tree import Failure, find_program, press, with_role  # noqa: E402

# Qt 6.4 answers only these older calls.
warnings.filterwarnings("ignore", r"Atspi\.(Text\.get_text|Action\.get_action_name)",
                        DeprecationWarning)

# Orca says what it speaks on these lines of its debug output, the voice
# after the quoted text: "'text'{...}" (Orca 43), "'text' voice=NAME{...}" for
# a voice other than the default, and "'text' {...}" (Orca 48 on). The text
# ends at the first quote that only the voice follows: it may hold quotes too.
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)'(?:\s*(?:voice=\w+)?\s*\{.*\})?\s*$", re.MULTILINE)

SPEECHD_CONF = """\
AudioOutputMethod "alsa"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
DefaultLanguage "de"
"""


# Orca, with its debug output written line by line: buffered, the lines of
# what it said would come kilobytes late.
LINE_BUFFERED_ORCA = """
import builtins, runpy, sys
log, orca = sys.argv[1:3]
plain_open = builtins.open
def open_log(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode:
        return plain_open(file, mode, buffering=1, encoding="utf-8")
    return plain_open(file, mode, *args, **kwargs)
builtins.open = open_log
sys.argv = sys.argv[2:]
runpy.run_path(orca, run_name="__main__")
"""


class Session:
    """Orca and the program on the display, and what Orca has said."""

    def __init__(self, program, home):
        self.home = home
        self.log = os.path.join(home, "orca.out")
        self.read = 0
        config = os.path.join(home, ".config")
        os.makedirs(os.path.join(config, "speech-dispatcher"))
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF)
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        runtime = os.path.join(home, "runtime")
        os.makedirs(runtime, mode=0o700)
        self.environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=config,
                                XDG_RUNTIME_DIR=runtime, LANG="de_DE.UTF-8",
                                LC_ALL="de_DE.UTF-8", LANGUAGE="de",
                                QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        orca = shutil.which("orca")
        # Orca looks for other Orcas with pgrep over the whole machine, and
        # ends them or refuses to start; this one is alone on its own bus, and
        # must leave the Orcas of tests run beside it alone.
        no_other_orcas = os.path.join(home, "bin")
        os.makedirs(no_other_orcas)
        with open(os.path.join(no_other_orcas, "pgrep"), "w") as f:
            f.write("#!/bin/sh\nexit 1\n")
        os.chmod(os.path.join(no_other_orcas, "pgrep"), 0o755)
        orca_environment = dict(self.environment,
                                PATH=no_other_orcas + os.pathsep + os.environ["PATH"])
        # Orca 49 and later keep their settings in GSettings (in this HOME)
        # and take neither of these options.
        usage = subprocess.run([orca, "--help"], env=orca_environment, capture_output=True,
                               text=True, timeout=60).stdout
        options = []
        if "--disable" in usage:
            options += ["--disable", "braille"]
        if "--user-prefs" in usage:
            options += ["--user-prefs", os.path.join(home, "orca")]
        self.orca = subprocess.Popen(
            ["/usr/bin/python3", "-c", LINE_BUFFERED_ORCA, self.log, orca, *options,
             "--debug-file", self.log],
            env=orca_environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.wait_for_log(r"SPEECH OUTPUT", 120)
        self.program = subprocess.Popen([program], env=self.environment)
        # No window manager gives the window the focus: the test does.
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid",
                                str(self.program.pid), "--name", "^Kadenzor$"],
                               check=True, capture_output=True, text=True, timeout=60)
        window = found.stdout.split()[0]
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True, timeout=60)

    def wait_for_log(self, pattern, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if os.path.exists(self.log):
                with open(self.log, encoding="utf-8", errors="replace") as f:
                    if re.search(pattern, f.read()):
                        return
            time.sleep(0.2)
        raise Failure(f"Orca never wrote {pattern!r} to its debug output")

    def settle(self):
        """Waits until Orca has handled the events so far: it reads the
        focus from the state of the moment, and a focus that moves while it
        is busy with older events goes unspoken."""
        deadline = time.monotonic() + 30
        size = -1
        while time.monotonic() < deadline and os.path.getsize(self.log) != size:
            size = os.path.getsize(self.log)
            time.sleep(1)

    def spoken(self):
        """What Orca has said since the last call."""
        with open(self.log, encoding="utf-8", errors="replace") as f:
            f.seek(self.read)
            text = f.read()
            self.read = f.tell()
        # Direction marks around quoted input are not heard.
        return [m.group(1).replace("\u2068", "").replace("\u2069", "")
                for m in SPOKEN.finditer(text)]

    def hear(self, what, *keys, expect, seconds=120):
        """Presses keys and waits until Orca has said every expected text."""
        if keys:
            subprocess.run(["xdotool", "key", "--delay", "150", *keys], check=True)
        heard = []
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            heard += self.spoken()
            said = " | ".join(heard)
            if all(e in said for e in expect):
                print(f"{what}: {said}")
                return said
            time.sleep(0.3)
        raise Failure(f"{what}: expected to hear {expect}, heard {heard}")

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "50", text], check=True)

    def close(self):
        for process in (self.program, self.orca):
            process.kill()
            process.wait()


def check_log(session):
    with open(session.log, encoding="utf-8", errors="replace") as f:
        log = f.read()
    for pattern in ("Timeout was reached", "Did not receive a reply"):
        if pattern in log:
            raise Failure(f"Orca's debug output says {pattern!r}: a query went unanswered")


def focus(session, node):
    session.settle()
    Atspi.Component.grab_focus(node)


def run(session):
    session.hear("the window", expect=["Kadenzor"], seconds=60)
    app = find_program(session.program)
    fields = with_role(app, Atspi.Role.TEXT)
    [button] = [b for b in with_role(app, Atspi.Role.PUSH_BUTTON) if b.get_name() == "berechnen"]
    [slider] = with_role(app, Atspi.Role.SCROLL_BAR)
    # Qt's own names of the roles, for a reader that asks for them, are German
    # where Qt asks the program's translator for them, as Qt 6.4 does. Qt 6.8
    # (Debian 13) answers them in English with the same translator installed,
    # so there they are not held to it; Orca speaks roles in its own words
    # either way.
    roles = [node.get_localized_role_name() for node in (fields[0], button, slider)]
    qt = tuple(int(part) for part in app.get_toolkit_version().split(".")[:2])
    if roles != ["Text", "Knopf", "Rollbalken"] and qt < (6, 8):
        raise Failure(f"Qt's role names are not German: {roles}")
    # Orca speaks when the focus moves, as Tab moves it. The test moves it
    # through the accessibility layer: keys sent to the display went through
    # the accessibility bus, where Qt 6.4 waited for replies that timed out.
    # The window opens with the focus in the distance field; from the slider,
    # the last in the tab order, it comes back to it.
    focus(session, slider)
    session.hear("the slider", expect=["Ausdauerfähigkeit:", "25",
                                       "0 ist hervorragend, 50 ist schlecht"])
    inputs = [("distance", ["gelaufene Strecke", "Kilometer"], "10"),
              ("hours", ["benötigte Zeit:", "Stunden"], "0"),
              ("minutes", ["min", "Minuten"], "45"),
              ("seconds", ["sec", "Sekunden"], "0")]
    for field, (what, expect, text) in zip(fields, inputs):
        focus(session, field)
        session.hear(what, expect=expect)
        Atspi.EditableText.set_text_contents(field, text)
    focus(session, button)
    session.hear("the button", expect=["berechnen"])
    press(button)
    # Where Qt can announce (6.8 and later), the predictions are heard at once.
    version = tuple(int(part) for part in app.get_toolkit_version().split(".")[:2])
    if version >= (6, 8):
        session.hear("the predictions", expect=["3000m: 0:12:23", "Halbmarathon: 1:40:07",
                                                "Marathon: 3:34:49"], seconds=30)
    marathon = fields[9]
    deadline = time.monotonic() + 30
    while not Atspi.Text.get_text(marathon, 0, -1) and time.monotonic() < deadline:
        time.sleep(0.2)
    focus(session, marathon)
    said = session.hear("the marathon",
                        expect=["Marathon:", "3:34:49", "Stunden, Minuten und Sekunden"])
    # A reader that stops a character short says "3:34:4" as well.
    if re.search(r"3:34:4(?!9)", said):
        raise Failure(f"the marathon was read cut short: {said}")
    Atspi.EditableText.set_text_contents(fields[0], "abc")
    press(button)
    # The message once, then the field to correct: Orca 43 read the box's
    # label and then its description, which holds the message too.
    message = "'abc' ist kein gültiger Gleitkommawert."
    said = session.hear("the error box", expect=[message, "Feld Kilometer"])
    session.settle()
    said = " | ".join([said, *session.spoken()])
    if said.count(message) != 1 or said.find("Feld Kilometer") < said.find(message):
        raise Failure(f"the error box: expected its message once, then the field: {said}")
    check_log(session)


def main():
    if shutil.which("orca") is None:
        print("Orca is not installed (Debian packages orca, speech-dispatcher, espeak-ng): "
              "skipping what a screen reader user hears")
        return 77
    home = tempfile.mkdtemp(prefix="kadenzor-orca-")
    session = None
    try:
        session = Session(sys.argv[1], home)
        run(session)
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        if session is not None:
            session.close()
        if os.environ.get("KADENZOR_KEEP_ORCA_LOG"):
            print(f"Orca's debug output: {home}/orca.out")
        else:
            shutil.rmtree(home, ignore_errors=True)
    print("Orca said everything a runner needs to hear")
    return 0


if __name__ == "__main__":
    sys.exit(main())
