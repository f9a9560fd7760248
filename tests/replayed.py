"""What the front end tells the window after a timeline of events, as the replay program
(tests/frontend/replay.cpp) prints it, for the editions' tests to compare what they show and say
with. The events are the replay's: setUp@TICK, setUp@X,Y, stepUp ... result, keyDown:KEY,
keyUp:KEY, focusLost, wait:MS."""

import collections
import pathlib
import subprocess
import tempfile

# One line of the replay: box (left, top, right, bottom) and read_outs (x, y) are None, say is
# "" and description is None when the window has nothing to do about them.
Told = collections.namedtuple("Told", "event box read_outs say description timer")

# Long past any pause that the front end waits for before it speaks.
SETTLE = "wait:10000"


def _told(line):
    event, box, read_outs, say, description, timer = line.split("\t")
    return Told(event, tuple(map(int, box.split())) if box else None,
                tuple(map(int, read_outs.split())) if read_outs else None,
                say, description or None, timer)


def replay(program, events, raster=False):
    """The start and one Told for each event and each firing of the timer; with raster, also the
    field's RGB raster after the last event (empty when nothing drew)."""
    with tempfile.TemporaryDirectory(prefix="project1-replay-") as folder:
        file = pathlib.Path(folder, "raster")
        arguments = ["--raster", str(file)] if raster else []
        out = subprocess.run([program, *arguments, *events], check=True, capture_output=True,
                             text=True).stdout
        told = [_told(line) for line in out.splitlines()]
        return (told, file.read_bytes()) if raster else told


def last_said(told):
    """The last text that the window was told to speak."""
    return next(t.say for t in reversed(told) if t.say)


def last_description(told):
    """The field's description as the window was last told it."""
    return next(t.description for t in reversed(told) if t.description is not None)


def settled(program, events):
    """What was said and described once the steps have paused after the events."""
    told = replay(program, [*events, SETTLE])
    return last_said(told), last_description(told)


def pause(program):
    """How long, in seconds, the steps must pause before their position is spoken."""
    told = replay(program, ["setUp@0", "stepRight"])
    return int(told[-1].timer.split()[1]) / 1000
