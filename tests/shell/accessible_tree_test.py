#!/usr/bin/python3
"""The window's accessibility tree as an AT-SPI client (pyatspi) finds it in a real X server: the
frame, the field as an image that describes what it shows after every command, and the read-outs
as texts with their numbers, labelled by their captions.

    accessible_tree_test.py PROGRAM REPLAY

The descriptions are those that the front end gives after the same round (the replay program).
"""

import os
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [here, os.path.join(here, ".."), os.path.join(here, "..", "..", "support")]
from replayed import SETTLE, last_description, replay  # noqa: E402
from screen_reader import ScreenReader, end_by  # noqa: E402

end_by(90)

TITLE = "Управление без обратной связи"
program, replay_program = sys.argv[1], sys.argv[2]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


with tempfile.TemporaryDirectory(prefix="project1-tree-") as work, \
        ScreenReader(work, with_orca=False) as desktop:
    desktop.spawn([program], stdout=subprocess.DEVNULL)
    desktop.keys.focus_window(TITLE)
    # pyatspi finds the buses when it is imported.
    os.environ.update(desktop.env())
    import pyatspi

    def find_application():
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            for app in pyatspi.Registry.getDesktop(0):
                if app is not None and app.name == os.path.basename(program) and app.childCount:
                    return app
            time.sleep(0.1)
        raise AssertionError("the program does not show on the accessibility bus")

    from window_tree import find_window, read_outs as find_read_outs, text_of

    app, window = find_window(program, TITLE)
    check(window.getRoleName() == "frame", f"the window is a frame: {window.getRoleName()}")
    check([c.name for c in app] == [TITLE], f"the program shows one window: {[c.name for c in app]}")

    def find(predicate, what):
        found = pyatspi.findDescendant(window, predicate)
        if found is None:
            raise AssertionError(f"no {what} in the window")
        return found

    field = find(lambda o: o.getRole() == pyatspi.ROLE_IMAGE, "image")
    check(field.name == "Поле", f"the image is named 'Поле': {field.name!r}")

    read_outs = {}
    for caption_name, (caption, read_out) in find_read_outs(window).items():
        check(read_out is not None, f"{caption_name!r} is the label of a read-out")
        if read_out is None:
            continue
        labelled_by = [relation.getTarget(i) for relation in read_out.getRelationSet()
                       if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
                       for i in range(relation.getNTargets())]
        check(labelled_by == [caption], f"the read-out of {caption_name!r} is labelled by it alone")
        check(read_out.getRole() == pyatspi.ROLE_LABEL,
              f"the read-out of {caption_name!r} is a label: {read_out.getRoleName()}")
        read_outs[caption_name] = read_out

    def read(caption_name):
        """The read-out's number, through its text interface; its name must say the same."""
        read_out = read_outs[caption_name]
        text = read_out.queryText()
        whole = text_of(read_out)
        check(text.characterCount == len(whole), f"{caption_name} counts its characters")
        check(read_out.name == whole, f"{caption_name} name {read_out.name!r} is its text {whole!r}")
        try:
            return int(whole)
        except ValueError:
            check(False, f"{caption_name} reads {whole!r} (named {read_out.name!r}), not a number")
            return None

    buttons = {}
    for button in pyatspi.findAllDescendants(window, lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON):
        buttons[button.name] = button

    def press(name):
        action = buttons[name].queryAction()
        action.doAction(0)

    # A set-up does not write the read-outs (they show a number from the first step on): where it
    # put the object, the step after it tells, one pixel to the right.
    round_ = [("Управляемый объект и мишень", "setUp"), ("Вправо", "stepRight"), ("Вниз", "stepDown"),
              ("Влево", "stepLeft"), ("Вверх", "stepUp"), ("Результат", "result"),
              ("Управляемый объект и мишень", "setUp"), ("Вправо", "stepRight")]
    descriptions = [field.description]
    positions = []
    for button_name, command in round_:
        press(button_name)
        # Qt's press action clicks the button a moment later, as a user sees it go down and up.
        deadline = time.monotonic() + 5
        while field.description == descriptions[-1] and time.monotonic() < deadline:
            time.sleep(0.02)
        if command.startswith("step"):
            positions.append((read("X="), read("Y=")))
            if len(positions) >= 2 and round_[len(positions) - 2][1] == "setUp":
                positions[-2] = (positions[-1][0] - 1, positions[-1][1])
        elif command == "result":
            positions.append(positions[-1])
        else:
            positions.append(None)
        descriptions.append(field.description)
    print("\n".join(descriptions))

    # The same round through the front end, each set-up placing the object where the window's did.
    # The window's description is what the field shows at once; the front end tells the screen
    # reader of a step's only once the steps pause, so each command is followed by that pause.
    events = []
    for (_, command), (x, y) in zip(round_, positions):
        events += [f"setUp@{x},{y}" if command == "setUp" else command, SETTLE]
    told = replay(replay_program, events)
    check(descriptions[0] == told[0].description, f"before the first drawing: {descriptions[0]!r}")
    # One group for each command: its own line and the timer's after it.
    commands_told = []
    for line in told[1:]:
        if line.event == "timer":
            commands_told[-1].append(line)
        else:
            commands_told.append([line])
    for i, ((button_name, _), position) in enumerate(zip(round_, positions)):
        expected = last_description(commands_told[i])
        check(descriptions[i + 1] == expected, f"after {button_name}: {descriptions[i + 1]!r}, not {expected!r}")
        check(descriptions[i + 1] != descriptions[i], f"the description changes with {button_name}")
        read_outs = commands_told[i][0].read_outs
        check(read_outs in (None, position), f"after {button_name} the read-outs show {position}, "
              f"the front end {read_outs}")

if failures:
    print(f"{len(failures)} checks failed", file=sys.stderr)
    sys.exit(1)
print("the accessibility tree is as a screen reader needs it")
