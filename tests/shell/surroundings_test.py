#!/usr/bin/python3
"""The program in surroundings that users meet and cannot see, one row of the table each: desktop
services that hang (a session bus that takes connections and never answers, a stopped
accessibility bus launcher, a stopped registry), ones that are missing, plain locales and runtime
folders, and X screens of every colour depth. Each runs on a real X server (Xvfb) with private
buses. Where the window can be shown, it must be there within two seconds, a set-up and steps
from the keyboard must change the field on the server's screen, and closing it must end the
program with status 0; stderr must hold the one line of the row, or nothing of ours.

    surroundings_test.py PROGRAM CLOSE_WINDOW
"""

import os
import re
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
from dataclasses import dataclass

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [here, os.path.join(here, "..", "..", "support")]
from screen_reader import ScreenReader, end_by  # noqa: E402

end_by(240)

TITLE = "Управление без обратной связи"
# The field's place in the window, as the layout puts it, unscaled.
FIELD = (15, 81, 200, 200)
WITHOUT_BRIDGE = r"^project1: {} does not answer, so the program starts without its accessibility bridge: "
ANY_LINE_OF_OURS = re.compile(r"^project1: ", re.MULTILINE)
program, close_window = sys.argv[1], sys.argv[2]


class SilentBus:
    """A Unix socket that takes every connection and never says a word: a hung bus daemon."""

    def __init__(self, path):
        self.address = "unix:path=" + path
        self._listener = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._listener.bind(path)
        self._listener.listen(64)
        self._held = []
        threading.Thread(target=self._take, daemon=True).start()

    def _take(self):
        while True:
            try:
                connection, _ = self._listener.accept()
            except OSError:
                return
            self._held.append(connection)

    def close(self):
        self._listener.close()
        for connection in self._held:
            connection.close()


def descendant(name):
    """The process of that name among this test's descendants (the buses' services are ours: the
    harness is their subreaper)."""
    children = {}
    names = {}
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{entry}/stat") as stat:
                text = stat.read()
        except OSError:
            continue
        names[int(entry)] = text[text.index("(") + 1:text.rindex(")")]
        children.setdefault(int(text.rsplit(")", 1)[1].split()[1]), []).append(int(entry))
    queue = [os.getpid()]
    while queue:
        for child in children.get(queue.pop(), []):
            # The kernel keeps 15 characters of a process's name.
            if names.get(child) == name[:15]:
                return child
            queue.append(child)
    raise AssertionError(f"no process {name} runs")


def start_registry(desktop):
    """The registry starts when a client first asks the accessibility bus for it."""
    subprocess.run(["/usr/bin/python3", "-c", "import pyatspi; pyatspi.Registry.getDesktop(0).childCount"],
                   env=desktop.env(), check=True, capture_output=True, timeout=20)


@dataclass
class Row:
    name: str
    screen: str = "1024x768x24"
    x_options: tuple = ()
    # Changes to the program's environment, given the work folder and the desktop; None unsets.
    environment: object = None
    # What to stop before the program starts: a process name, found among the buses' services.
    stopped: str = ""
    # The one stderr line that must come, as a regular expression; None: no line of ours at all.
    line: str = None
    shows_window: bool = True
    status: int = 0
    # Whether stderr must be empty apart from the line.
    quiet: bool = True
    # Prepares the desktop before the program starts.
    prepare: object = None


def silent_session_bus(work, desktop):
    return {"DBUS_SESSION_BUS_ADDRESS": SilentBus(os.path.join(work, "silent-bus")).address}


def without_always_on(work, desktop):
    return {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": None}


def missing_session_bus(work, desktop):
    empty = os.path.join(work, "empty-run")
    os.makedirs(empty, mode=0o700, exist_ok=True)
    return {"DBUS_SESSION_BUS_ADDRESS": None, "XDG_RUNTIME_DIR": empty}


def killed_session_bus(work, desktop):
    # The socket of a bus whose daemon has gone: nothing listens on it any more.
    path = os.path.join(work, "dead-bus")
    dead = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    dead.bind(path)
    dead.close()
    return {"DBUS_SESSION_BUS_ADDRESS": "unix:path=" + path}


def plain_locale(work, desktop):
    return {"LANG": "C", "LC_ALL": None}


def unwritable_runtime_folder(work, desktop):
    # A file where the folder should be: even root cannot write in it.
    path = os.path.join(work, "not-a-folder")
    open(path, "w").close()
    return {"XDG_RUNTIME_DIR": path}


rows = [
    Row("buses that answer"),
    Row("a session bus that takes connections and never answers", environment=silent_session_bus,
        line=WITHOUT_BRIDGE.format(re.escape("the session bus (D-Bus)"))),
    Row("a stopped accessibility bus launcher", environment=without_always_on, stopped="at-spi-bus-launcher",
        line=WITHOUT_BRIDGE.format(re.escape("the accessibility bus launcher (at-spi-bus-launcher)"))),
    Row("a stopped accessibility registry, accessibility always on", stopped="at-spi2-registryd",
        prepare=start_registry,
        line=WITHOUT_BRIDGE.format(re.escape("the accessibility registry (at-spi2-registryd)"))),
    Row("no session bus", environment=missing_session_bus),
    Row("a killed session bus", environment=killed_session_bus),
    # Qt 6.8 says that it takes UTF-8 instead; that is Qt's to say.
    Row("the C locale", environment=plain_locale, quiet=False),
    # Qt warns about the folder; that is Qt's to say.
    Row("an unwritable runtime folder", environment=unwritable_runtime_folder, quiet=False),
    Row("a 640x480 screen of 16-bit colour", screen="640x480x16"),
    # The fewest bits of colour that Qt draws in.
    Row("a 640x480 screen of 15-bit colour", screen="640x480x15"),
    Row("a screen without RENDER or GLX", x_options=("-extension", "RENDER", "-extension", "GLX")),
    Row("a screen of 8-bit colour", screen="640x480x8", shows_window=False, status=1,
        line=r"^project1: cannot show its window: the screen shows 8-bit colour, and the program draws in "
             r"15-bit colour or more\.$"),
]


def start_x_server(work, row):
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp", *row.x_options,
                               "-screen", "0", row.screen], pass_fds=(write_end,),
                              stderr=open(os.path.join(work, "xvfb.log"), "w"))
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        number = numbers.readline().strip()
    if not number:
        raise AssertionError(f"Xvfb did not start with {row.screen} {row.x_options}")
    return server, ":" + number


def field_image(display, window):
    """The field's pixels as the X server holds them, in the screen's own format."""
    from Xlib import X

    x, y, width, height = FIELD
    return window.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data


def changed_pixels(before, after, depth):
    size = 2 if depth <= 16 else 4
    return sum(before[i:i + size] != after[i:i + size] for i in range(0, len(before), size))


def changed_field(display, window, before, timeout=5):
    """The field once it has changed from before and then stopped changing; before if it does not
    change in time."""
    deadline = time.monotonic() + timeout
    now = field_image(display, window)
    while now == before and time.monotonic() < deadline:
        time.sleep(0.05)
        now = field_image(display, window)
    while True:
        time.sleep(0.3)
        later = field_image(display, window)
        if later == now:
            return now
        now = later


def run(row):
    """Returns the row's failures."""
    failures = []
    with tempfile.TemporaryDirectory(prefix="project1-surroundings-") as work:
        server, display_name = start_x_server(work, row)
        stopped = None
        try:
            with ScreenReader(work, display=display_name, with_orca=False) as desktop:
                if row.prepare:
                    row.prepare(desktop)
                env = desktop.env()
                if "LSAN_OPTIONS" in env:
                    # The count of suppressed leaks in system libraries is the sanitizer's to print,
                    # not the program's; a leak of our own still ends the program with a failure.
                    env["LSAN_OPTIONS"] += ":print_suppressions=0"
                for key, value in (row.environment(work, desktop) if row.environment else {}).items():
                    if value is None:
                        env.pop(key, None)
                    else:
                        env[key] = value
                if row.stopped:
                    stopped = descendant(row.stopped)
                    os.kill(stopped, signal.SIGSTOP)
                errors = open(os.path.join(work, "stderr"), "w+")
                started = time.monotonic()
                process = desktop.spawn([program], env=env, stdout=subprocess.DEVNULL, stderr=errors)
                if row.shows_window:
                    failures += play(desktop, process, started)
                try:
                    status = process.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    status = "still running"
                if status != row.status:
                    failures.append(f"exit status {status}, not {row.status}")
                errors.seek(0)
                text = errors.read()
                ours = [line for line in text.splitlines() if line.startswith("project1: ")]
                if row.line is None:
                    if ours:
                        failures.append(f"no line of ours on stderr, yet: {ours}")
                elif len(ours) != 1 or not re.search(row.line, ours[0]):
                    failures.append(f"one line matching {row.line!r} on stderr, not: {ours}")
                if row.quiet and len(text.splitlines()) != len(ours):
                    failures.append("nothing else on stderr, yet:\n" + "\n".join(text.splitlines()[:10]))
                if stopped:
                    # Let it go before the harness ends it.
                    os.kill(stopped, signal.SIGCONT)
        finally:
            if stopped:
                try:
                    os.kill(stopped, signal.SIGCONT)
                except ProcessLookupError:
                    pass
            server.terminate()
            server.wait()
    return failures


def play(desktop, process, started):
    """The window within two seconds, a set-up and steps from the keyboard, and the close."""
    from Xlib import display as xdisplay

    failures = []
    try:
        desktop.keys.focus_window(TITLE, timeout=2)
    except AssertionError:
        process.kill()
        return ["no window within 2 s"]
    shown = time.monotonic() - started
    print(f"    window after {shown:.2f} s")
    screen = xdisplay.Display(desktop.display)
    try:
        window = next(w for w in screen.screen().root.query_tree().children
                      if w.get_wm_name() == TITLE or _net_name(screen, w) == TITLE)
        depth = window.get_geometry().depth
        # The window is drawn once it is shown; the field is empty then.
        empty = changed_field(screen, window, None, timeout=0)
        # The set-up button has the focus when the window opens; the arrows step from anywhere.
        desktop.keys.tap("space")
        set_up = changed_field(screen, window, empty)
        if changed_pixels(empty, set_up, depth) == 0:
            failures.append("the set-up did not change the field")
        # The set-up places the object anywhere: five steps to the right may leave the field, and
        # then ten to the left come back into it.
        stepped = set_up
        for key, count in (("Right", 5), ("Left", 10)):
            for _ in range(count):
                desktop.keys.tap(key)
            # On a busy machine the steps may come apart by more than the field's settling time:
            # wait until they show, or the time runs out.
            before = stepped
            deadline = time.monotonic() + 5
            stepped = changed_field(screen, window, before)
            while changed_pixels(before, stepped, depth) < 5 and time.monotonic() < deadline:
                stepped = changed_field(screen, window, stepped, timeout=deadline - time.monotonic())
            if changed_pixels(before, stepped, depth) >= 5:
                break
        else:
            failures.append("steps to the right and back to the left did not mark the field: "
                            f"{changed_pixels(set_up, stepped, depth)} pixels changed")
    finally:
        screen.close()
    closing = subprocess.run([close_window, TITLE, "5"], env=desktop.env(), capture_output=True, text=True)
    if closing.returncode != 0:
        failures.append(f"close_window: {closing.stderr.strip()}")
    return failures


def _net_name(screen, window):
    value = window.get_full_property(screen.intern_atom("_NET_WM_NAME"), screen.intern_atom("UTF8_STRING"))
    return value.value.decode("utf-8", "replace") if value else None


failed = 0
for row in rows:
    print(f"{row.name}:")
    problems = run(row)
    for problem in problems:
        print(f"    FAIL {problem}")
    if not problems:
        print("    ok")
    failed += bool(problems)
sys.exit(1 if failed else 0)
