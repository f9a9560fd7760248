"""A real screen reader for one test: Orca, with everything it needs, private to the test.

    from screen_reader import ScreenReader

    with ScreenReader(work_dir) as reader:          # starts Xvfb, the buses, speech and Orca
        program = reader.spawn(["./project1"])      # runs a client on that display and buses
        reader.keys.focus_window("Управление без обратной связи")  # no window manager runs
        reader.wait_for_speech(lambda line: "Управление" in line.text)
        reader.keys.tap("Tab")                      # keys reach the X server as a user's do
        reader.keys.hold("Right", 2.0)              # held: the X server repeats it
        reader.keys.click(120, 80)                  # the pointer's first button, at a screen pixel
        mark = reader.mark()                        # what is spoken from here on ...
        lines = reader.spoken(since=mark)           # ... as SpokenLine(time, text)
    # every process it started has ended here, also when the test failed

or, for a program that only needs the display and the buses (Orca too with --with-orca):

    screen_reader.py -- COMMAND [ARGUMENT...]

What it starts, each one private to the test: an X server (x_server.sh, unless a display is
given), a D-Bus session bus, the accessibility bus (at-spi-bus-launcher, which starts at-spi2-registryd),
a sound server (PulseAudio) whose one sink plays into nothing at a sound card's pace,
speech-dispatcher with a configuration of its own whose espeak-ng voice speaks there in real
time, and Orca with its debug log, in a home of its own with speech on and no settings dialog.
ALSA's "null" device is no good for this: it swallows a sentence at once, so no speech would
ever be cut off or queued. Clients get the buses through `env()` (or `spawn()`); Qt and GTK are
told to expose their accessibility tree. Orca speaks in `language` (Russian by default).

What Orca spoke is read from its debug log ("SPEECH OUTPUT: 'text'"), with the time in that log,
which is when Orca hands the text to speech-dispatcher. speech-dispatcher's own log tells when
each message began and ended playing (`played()`), which is when a user hears it. Times are
time.time(). `keys_heard()` lists the key events Orca was handed (pressed or released), and
`events_received()` the accessibility events it took in, with when it got to each. Orca's
words for a focus may come after the next key: to know where the focus is, ask AT-SPI. Run it
with the system's Python (/usr/bin/python3), which has Debian's modules.

Orca runs from its own launcher, minus the check that refuses to start while any other Orca of
the same user runs on the machine, so that tests with their own buses can run side by side.

Speech-dispatcher gets a private configuration on purpose: Orca hangs when speech-dispatcher
cannot open its default audio, and the keys of every program on the display wait for it then.

The harness makes itself the subreaper of what it starts, so the services that the buses start
on their own are found and ended as well.
"""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import threading
import time
from dataclasses import dataclass

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
# Orca's line for each text it sends to speech: "SPEECH OUTPUT: 'X 57, Y 140'".
# Orca's line for each text it sends to speech:
#     07:26:24.418630 - SPEECH OUTPUT: 'X 57, Y 140'{'established': False}
_SPEECH_LINE = re.compile(r"^(\d\d):(\d\d):(\d\d(?:\.\d+)?) - SPEECH OUTPUT: '(.*)' ?(?:\{.*\})?\s*$")
# Orca's line for each key event it is handed: "vvvvv PROCESS ATSPI_KEY_PRESSED_EVENT: 'Tab' (23) vvvvv"
_KEY_LINE = re.compile(r"^vvvvv PROCESS ATSPI_KEY_(PRESSED|RELEASED)_EVENT: '([^']*)'")
# Orca's line for each accessibility event it receives, in Orca 43 and 48 alike, which Orca 48
# gives again with the event's priority:
#     16:27:31.867232 - EVENT MANAGER: object:property-change:accessible-description for [image: 'Поле'] ...
_EVENT_LINE = re.compile(r"^(\d\d):(\d\d):(\d\d(?:\.\d+)?) - EVENT MANAGER: ((?:object|window):[\w:-]+) for "
                         r"(?!.* has priority level: \d+$)")
# speech-dispatcher's log: "[Fri Dec 25 07:27:21 2026 : 193063] speechd:    Message sent to ..."
_SPEECHD_LINE = re.compile(r"^\[\w+ \w+ +\d+ (\d\d):(\d\d):(\d\d) \d+ : (\d+)\] speechd: +(.*)$")


@dataclass(frozen=True)
class SpokenLine:
    time: float  # time.time() when Orca sent it to speech, from Orca's log
    text: str


@dataclass(frozen=True)
class Played:
    begin: float  # time.time() when its first sound went to the sound server
    end: float  # when the voice finished it or was stopped


def orca_major():
    """The major version of the Orca installed, which tells how it keeps up with a flood of keys."""
    shown = subprocess.run(["orca", "--version"], capture_output=True, text=True, timeout=30).stdout
    found = re.search(r"(\d+)\.", shown)
    return int(found.group(1)) if found else 0


def end_by(seconds):
    """Raises TimeoutError in the test after the seconds given: set well before CTest's timeout,
    so that everything the test started is ended on the way out."""

    def out_of_time(signum, frame):
        raise TimeoutError("the test ran out of time")

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(seconds)


def _die_with_parent():
    ctypes.CDLL(None).prctl(PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)


def _wall_clock(hours, minutes, seconds):
    """A time of today's clock (as the logs write it) as time.time(), near now."""
    now = time.time()
    local = time.localtime(now)
    midnight = now - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) - (now % 1)
    at = midnight + int(hours) * 3600 + int(minutes) * 60 + float(seconds)
    # A log line written just before midnight, read just after it.
    return at - 86400 if at - now > 43200 else at


class Keys:
    """Key presses sent through XTEST, so that they reach the X server as a user's."""

    def __init__(self, display_name):
        from Xlib import XK, display
        from Xlib.ext import xtest

        self._display = display.Display(display_name)
        self._xk = XK
        self._xtest = xtest
        # The X server repeats a held key as a keyboard does.
        self._display.change_keyboard_control(auto_repeat_mode=1)
        self._display.sync()

    def _code(self, name):
        code = self._display.keysym_to_keycode(self._xk.string_to_keysym(name))
        if not code:
            raise ValueError(f"no key for {name!r}")
        return code

    def down(self, name):
        from Xlib import X

        self._xtest.fake_input(self._display, X.KeyPress, self._code(name))
        self._display.sync()

    def up(self, name):
        from Xlib import X

        self._xtest.fake_input(self._display, X.KeyRelease, self._code(name))
        self._display.sync()

    def tap(self, name):
        self.down(name)
        time.sleep(0.03)
        self.up(name)

    def burst(self, name, presses):
        """Presses and releases the key `presses` times as fast as the X server takes them, as a
        stuck key or a key-repeat tool does; returns the time.time() of the last release."""
        from Xlib import X

        code = self._code(name)
        for _ in range(presses):
            self._xtest.fake_input(self._display, X.KeyPress, code)
            self._xtest.fake_input(self._display, X.KeyRelease, code)
        self._display.sync()
        return time.time()

    def hold(self, name, seconds):
        """Holds the key down for `seconds`; returns the time.time() of the release."""
        self.down(name)
        time.sleep(seconds)
        self.up(name)
        return time.time()

    def click(self, x, y):
        """Moves the pointer to the screen's pixel x, y and clicks its first button there."""
        from Xlib import X

        self._xtest.fake_input(self._display, X.MotionNotify, x=x, y=y)
        self._display.sync()
        time.sleep(0.05)
        self._xtest.fake_input(self._display, X.ButtonPress, 1)
        self._display.sync()
        time.sleep(0.05)
        self._xtest.fake_input(self._display, X.ButtonRelease, 1)
        self._display.sync()

    def focus_window(self, title, timeout=10):
        """Gives the keyboard to the top-level window of that title, as a window manager would
        (there is none on the private display)."""
        from Xlib import X

        utf8 = self._display.intern_atom("UTF8_STRING")
        net_name = self._display.intern_atom("_NET_WM_NAME")
        deadline = time.monotonic() + timeout
        while True:
            for window in self._display.screen().root.query_tree().children:
                name = window.get_full_property(net_name, utf8)
                text = name.value.decode("utf-8", "replace") if name else window.get_wm_name()
                if text == title and window.get_attributes().map_state == X.IsViewable:
                    window.set_input_focus(X.RevertToParent, X.CurrentTime)
                    self._display.sync()
                    return window
            if time.monotonic() > deadline:
                raise AssertionError(f"no window {title!r} is shown")
            time.sleep(0.05)

    def rest_focus_on_root(self):
        """Gives the keyboard to the root window while no window has it, as a window manager keeps
        it on a window of its own."""
        # Without one the X server's focus is PointerRoot, which is no window: libatspi puts each
        # of the screen reader's key grabs on the focus window of the moment, and fails there,
        # and Orca 48 keeps a failed grab as though it held the key, so that the key reaches the
        # program as well. Keys still go to the window under the pointer until a window is given
        # the focus.
        from Xlib import X

        if self._display.get_input_focus().focus in (X.PointerRoot, X.NONE):
            self._display.set_input_focus(self._display.screen().root, X.RevertToPointerRoot, X.CurrentTime)
            self._display.sync()

    def close(self):
        self._display.close()


class ScreenReader:
    def __init__(self, work_dir, display=None, screen="1024x768x24", language="ru", rate=None,
                 with_orca=True):
        """with_orca=False starts only the display and the buses, for clients such as pyatspi."""
        self.work = os.path.abspath(work_dir)
        self._with_orca = with_orca
        self.display = display
        self._screen = screen
        self._language = language
        self._rate = rate
        self._processes = []
        self._lines = []
        self._keys = []
        self._events = []
        self._lines_lock = threading.Condition()
        self._stop = threading.Event()
        self._reader = None
        self.keys = None

    # --- starting and stopping -------------------------------------------------------------

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def start(self):
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        for sub in ("home", "run", "config", "data", "cache", "speech", "speech/modules", "logs"):
            os.makedirs(os.path.join(self.work, sub), exist_ok=True)
        os.chmod(os.path.join(self.work, "run"), 0o700)
        self._env = self._private_environment()
        if self.display is None:
            self.display = self._start_x_server()
        self._env["DISPLAY"] = self.display
        # Before any client of the test's, and kept open: the X server resets once its last client
        # has gone, focus and all.
        self.keys = Keys(self.display)
        self.keys.rest_focus_on_root()
        self._start_session_bus()
        self._start_accessibility_bus()
        if self._with_orca:
            self._start_sound_server()
            self._start_speech()
            self._start_orca()

    def _private_environment(self):
        env = {k: v for k, v in os.environ.items()
               if k in ("PATH", "LANG", "LC_ALL", "TZ", "ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS")}
        env.setdefault("LANG", "C.UTF-8")
        env.update({
            "HOME": os.path.join(self.work, "home"),
            "XDG_RUNTIME_DIR": os.path.join(self.work, "run"),
            "XDG_CONFIG_HOME": os.path.join(self.work, "config"),
            "XDG_DATA_HOME": os.path.join(self.work, "data"),
            "XDG_CACHE_HOME": os.path.join(self.work, "cache"),
            # Settings in a file of the test's own, which every process of the test reads.
            "GSETTINGS_BACKEND": "keyfile",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_ACCESSIBILITY": "1",
            "GTK_MODULES": "gail:atk-bridge",
            "NO_AT_BRIDGE": "0",
            "SPEECHD_ADDRESS": "unix_socket:" + os.path.join(self.work, "speech", "speechd.sock"),
        })
        settings = os.path.join(self.work, "config", "glib-2.0", "settings")
        os.makedirs(settings, exist_ok=True)
        with open(os.path.join(settings, "keyfile"), "w") as keyfile:
            keyfile.write("[org/gnome/desktop/interface]\ntoolkit-accessibility=true\n\n"
                          "[org/gnome/desktop/a11y/applications]\nscreen-reader-enabled=true\n")
        return env

    def env(self, **extra):
        """The environment for a client of this display, these buses and this screen reader."""
        env = dict(self._env)
        env.update(extra)
        return env

    def spawn(self, argv, **kwargs):
        """Starts a client; it is ended with the rest."""
        kwargs.setdefault("env", self.env())
        process = self._popen(argv, **kwargs)
        self._processes.append(process)
        return process

    def _popen(self, argv, **kwargs):
        # Should the test itself be killed, what it started goes too (its children, here; theirs
        # end with their buses and parents).
        kwargs.setdefault("preexec_fn", _die_with_parent)
        return subprocess.Popen(argv, **kwargs)

    def _start_x_server(self):
        read_end, write_end = os.pipe()
        process = self._popen(
            [os.path.join(os.path.dirname(os.path.abspath(__file__)), "x_server.sh"), str(write_end), self._screen],
            pass_fds=(write_end,), stderr=open(os.path.join(self.work, "logs", "xvfb.log"), "w"))
        self._processes.append(process)
        os.close(write_end)
        number = self._read_line(read_end, 10, "Xvfb did not start")
        return ":" + number

    @staticmethod
    def _read_line(fd, timeout, failure):
        deadline = time.monotonic() + timeout
        data = b""
        os.set_blocking(fd, False)
        try:
            while b"\n" not in data:
                if time.monotonic() > deadline:
                    raise RuntimeError(failure)
                try:
                    chunk = os.read(fd, 4096)
                except BlockingIOError:
                    time.sleep(0.02)
                    continue
                if not chunk:
                    raise RuntimeError(failure)
                data += chunk
        finally:
            os.close(fd)
        return data.decode().strip()

    def _start_session_bus(self):
        read_end, write_end = os.pipe()
        process = self._popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile",
             "--address=unix:path=" + os.path.join(self.work, "run", "bus"),
             f"--print-address={write_end}"],
            pass_fds=(write_end,), env=self._env,
            stderr=open(os.path.join(self.work, "logs", "dbus.log"), "w"))
        self._processes.append(process)
        os.close(write_end)
        self._env["DBUS_SESSION_BUS_ADDRESS"] = self._read_line(read_end, 10, "dbus-daemon did not start")

    def _start_accessibility_bus(self):
        launcher = next((p for p in ("/usr/libexec/at-spi-bus-launcher",
                                     "/usr/lib/at-spi2-core/at-spi-bus-launcher") if os.path.exists(p)),
                        "at-spi-bus-launcher")
        log = open(os.path.join(self.work, "logs", "at-spi.log"), "w")
        process = self._popen([launcher, "--launch-immediately"], env=self._env, stdout=log,
                                   stderr=log)
        self._processes.append(process)
        # Ready when it answers on the session bus with the address of the accessibility bus.
        deadline = time.monotonic() + 15
        while True:
            result = subprocess.run(
                ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                 "org.a11y.Bus.GetAddress"], env=self._env, capture_output=True, text=True)
            if result.returncode == 0 and "unix:" in result.stdout:
                return
            if time.monotonic() > deadline or process.poll() is not None:
                raise RuntimeError("the accessibility bus did not start: " + result.stderr)
            time.sleep(0.1)

    def _start_sound_server(self):
        # A sound server whose only sink plays into nothing, at the pace of a sound card, so that
        # speech takes as long as it does for a user (ALSA's "null" device swallows it at once).
        socket = os.path.join(self.work, "run", "pulse-native")
        self._env["PULSE_SERVER"] = "unix:" + socket
        process = self._popen(
            ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-n",
             "--use-pid-file=no", "--system=no", "--log-target=stderr",
             "--load=module-null-sink sink_name=nowhere",
             f"--load=module-native-protocol-unix auth-anonymous=1 socket={socket}"],
            env=self._env, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.work, "logs", "pulseaudio.log"), "w"))
        self._processes.append(process)
        deadline = time.monotonic() + 15
        while not os.path.exists(socket):
            if time.monotonic() > deadline or process.poll() is not None:
                raise RuntimeError("the sound server did not start")
            time.sleep(0.05)

    def _start_speech(self):
        speech = os.path.join(self.work, "speech")
        rate = "" if self._rate is None else f"DefaultRate {self._rate}\n"
        with open(os.path.join(speech, "speechd.conf"), "w") as conf:
            conf.write(
                "LogLevel 4\n"
                f'LogDir "{os.path.join(self.work, "logs")}"\n'
                'AudioOutputMethod "pulse"\n'
                f'AudioPulseServer "{self._env["PULSE_SERVER"]}"\n'
                'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                'DefaultModule espeak-ng\n'
                f'DefaultLanguage "{self._language}"\n'
                + rate +
                'SymbolsPreproc "char"\n'
                'SymbolsPreprocFile "symbols.dic"\n'
                'SymbolsPreprocFile "orca.dic"\n'
                'SymbolsPreprocFile "orca-chars.dic"\n')
        with open(os.path.join(speech, "modules", "espeak-ng.conf"), "w") as conf:
            conf.write("Debug 0\nEspeakNormalRate 170\nEspeakMinRate 80\nEspeakMaxRate 449\n"
                       "EspeakIndexing 1\nEspeakMbrola 0\nEspeakAudioChunkSize 300\n"
                       "EspeakAudioQueueMaxSize 441000\nEspeakSoundIconVolume 0\n")
        socket = os.path.join(speech, "speechd.sock")
        process = self._popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--communication-method",
             "unix_socket", "--socket-path", socket, "--config-dir", speech,
             "--log-dir", os.path.join(self.work, "logs"),
             "--pid-file", os.path.join(speech, "speechd.pid")],
            env=self._env, stdout=subprocess.DEVNULL,
            stderr=open(os.path.join(self.work, "logs", "speech-dispatcher.stderr"), "w"))
        self._processes.append(process)
        deadline = time.monotonic() + 15
        while not os.path.exists(socket):
            if time.monotonic() > deadline or process.poll() is not None:
                raise RuntimeError("speech-dispatcher did not start")
            time.sleep(0.05)

    def _start_orca(self):
        self.orca_log = os.path.join(self.work, "logs", "orca.debug")
        open(self.orca_log, "w").close()
        # Orca takes the voice's language from the locale's name.
        locale_name = self._language if "_" in self._language else f"{self._language}_{self._language.upper()}"
        env = dict(self._env, LANG=f"{locale_name}.UTF-8")
        # Yet Orca's Python reads the locale's name only when the C library has that locale, and
        # falls back on English otherwise, whose voice spells Russian letter by letter. Debian
        # has no locale but C unless one is made: one is made for the test, from the system's
        # locale sources, and Orca alone is given it.
        locales = os.path.join(self.work, "locale")
        os.makedirs(locales, exist_ok=True)
        subprocess.run(["localedef", "-i", locale_name, "-f", "UTF-8", os.path.join(locales, f"{locale_name}.UTF-8")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        env["LOCPATH"] = locales
        # Orca refuses to start while any other Orca of the same user runs anywhere on the machine
        # (it asks pgrep), and --replace kills them all: both would break tests that run side by
        # side, each with its own buses. So its launcher runs as it is, but without that check,
        # and with its debug log written line by line rather than in blocks.
        launcher = shutil.which("orca") or "/usr/bin/orca"
        start = ("import runpy, sys\n"
                 f"sys.argv = ['orca', '--debug-file', {self.orca_log!r}]\n"
                 f"launcher = runpy.run_path({launcher!r}, run_name='orca_launcher')\n"
                 "launcher['main'].__globals__['otherOrcas'] = lambda: []\n"
                 # Line by line, so that the log can be followed as Orca speaks.
                 "launcher['main'].__globals__['open'] = lambda *a, **k: open(*a, buffering=1, **k)\n"
                 "sys.exit(launcher['main']())\n")
        process = self._popen(
            ["/usr/bin/python3", "-c", start], env=env,
            stdout=open(os.path.join(self.work, "logs", "orca.stdout"), "w"), stderr=subprocess.STDOUT)
        self._processes.append(process)
        self._orca = process
        self._reader = threading.Thread(target=self._follow_orca_log, daemon=True)
        self._reader.start()
        # Orca is ready once it speaks: it greets the user when it starts.
        self.wait_for_speech(lambda line: True, timeout=30, what="Orca's first words")

    def _follow_orca_log(self):
        with open(self.orca_log, encoding="utf-8", errors="replace") as log:
            pending = ""
            while not self._stop.is_set():
                chunk = log.readline()
                if not chunk:
                    time.sleep(0.01)
                    continue
                pending += chunk
                if not pending.endswith("\n"):
                    continue
                line, pending = pending, ""
                key = _KEY_LINE.match(line)
                if key:
                    with self._lines_lock:
                        self._keys.append((key.group(1).lower(), key.group(2)))
                event = _EVENT_LINE.match(line)
                if event:
                    with self._lines_lock:
                        self._events.append((_wall_clock(*event.group(1, 2, 3)), event.group(4)))
                match = _SPEECH_LINE.match(line)
                if match:
                    at = _wall_clock(*match.group(1, 2, 3))
                    with self._lines_lock:
                        self._lines.append(SpokenLine(at, match.group(4)))
                        self._lines_lock.notify_all()

    def stop(self):
        self._stop.set()
        if self.keys is not None:
            try:
                self.keys.close()
            except Exception:
                pass
            self.keys = None
        # Clients first, then Orca, speech, the buses and the X server: the reverse of the start.
        for process in reversed(self._processes):
            self._end(process.pid)
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
        # What the buses started on their own is ours now: end it too.
        for pid in self._descendants():
            self._end(pid)
        self._reap()
        self._processes = []

    @staticmethod
    def _end(pid):
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass

    @staticmethod
    def _descendants():
        me = os.getpid()
        children = {}
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except OSError:
                continue
            children.setdefault(int(fields[1]), []).append(int(entry))
        found, queue = [], [me]
        while queue:
            for child in children.get(queue.pop(), []):
                found.append(child)
                queue.append(child)
        return found

    def _reap(self):
        deadline = time.monotonic() + 5
        while time.monotonic() < deadline:
            try:
                pid, _ = os.waitpid(-1, os.WNOHANG)
            except ChildProcessError:
                return
            if pid == 0:
                time.sleep(0.05)
        for pid in self._descendants():
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        try:
            while os.waitpid(-1, os.WNOHANG)[0]:
                pass
        except ChildProcessError:
            pass

    # --- what was spoken -------------------------------------------------------------------

    def mark(self):
        """A point in what was spoken, for `spoken(since=...)`."""
        with self._lines_lock:
            return len(self._lines)

    def keys_heard(self):
        """The key events Orca was handed, in order: ("pressed" or "released", key name)."""
        with self._lines_lock:
            return list(self._keys)

    def events_received(self, since, until):
        """The accessibility events that Orca took in between the two time.time()s, as (time,
        type), in order: what a program told it, and when Orca got to it."""
        with self._lines_lock:
            return [(at, kind) for at, kind in self._events if since <= at <= until]

    def dropped_insertion(self, text):
        """Orca's log lines where it took in the insertion of the text into an object and dropped
        it unread, or []: Orca 48 drops an insertion that comes less than 0.1 s after another
        from the same program."""
        with open(self.orca_log, encoding="utf-8", errors="replace") as log:
            lines = log.read().splitlines()
        for at, line in enumerate(lines):
            if " - EVENT MANAGER: object:text-changed:insert" in line and line.endswith(f", {text})"):
                dropped = [later for later in lines[at + 1:at + 4] if "Ignoring object:text-changed:insert" in later]
                if dropped:
                    return [line.strip(), dropped[0].strip()]
        return []

    def spoken(self, since=0):
        with self._lines_lock:
            return list(self._lines[since:])

    def wait_for_speech(self, predicate, since=0, timeout=10, what="speech"):
        """Waits for a spoken line that satisfies predicate; returns it."""
        deadline = time.monotonic() + timeout
        with self._lines_lock:
            while True:
                for line in self._lines[since:]:
                    if predicate(line):
                        return line
                left = deadline - time.monotonic()
                if left <= 0 or (self._orca.poll() is not None):
                    heard = "\n".join(f"  {l.text!r}" for l in self._lines[since:])
                    if not self._reader.is_alive():
                        heard += "\n(the log's reader has stopped)"
                    raise AssertionError(f"no {what} within {timeout} s; Orca said:\n{heard}"
                                         f"\n(all: {[l.text for l in self._lines]})")
                self._lines_lock.wait(min(left, 0.1))

    def quiet(self, seconds=0.8, timeout=15):
        """Waits until Orca has said nothing new for `seconds`."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            with self._lines_lock:
                last = self._lines[-1].time if self._lines else 0
            if time.time() - last >= seconds:
                return
            time.sleep(0.05)
        raise AssertionError("Orca did not fall silent")

    def played(self):
        """Each message the voice played, in order, from speech-dispatcher's log: from its first
        sound to its end or to the stop that cut it off."""
        played, begin, last_sound, last = [], None, None, None
        with open(os.path.join(self.work, "logs", "speech-dispatcher.log"), errors="replace") as log:
            for line in log:
                match = _SPEECHD_LINE.match(line)
                if not match:
                    continue
                hours, minutes, seconds, micro, what = match.groups()
                at = _wall_clock(hours, minutes, f"{seconds}.{int(micro):06d}")
                # speech-dispatcher reads the second and the microsecond apart: a line written as
                # a second begins may carry the second before, a second early.
                if last is not None and at < last <= at + 1:
                    at += 1
                last = at
                if what.startswith("speak_queue Sending") and what.endswith("samples to audio."):
                    if begin is None:
                        begin = at
                    last_sound = at
                elif begin is not None and (what.startswith("speak_queue playback thread reporting end")
                                            or what.startswith("speak_queue Stop")):
                    played.append(Played(begin, at))
                    begin = None
        if begin is not None:
            played.append(Played(begin, last_sound))
        return played


def main(argv):
    """screen_reader.py [--with-orca] -- COMMAND [ARGUMENT...]: runs the command on a private
    display with private buses (and Orca, if asked) and returns its exit status."""
    import sys
    import tempfile

    if "--" not in argv:
        print(main.__doc__, file=sys.stderr)
        return 2
    command = argv[argv.index("--") + 1:]
    with tempfile.TemporaryDirectory(prefix="project1-desktop-") as work, \
            ScreenReader(work, with_orca="--with-orca" in argv[:argv.index("--")]) as desktop:
        return desktop.spawn(command, stdout=None).wait()


if __name__ == "__main__":
    import sys

    sys.exit(main(sys.argv[1:]))
