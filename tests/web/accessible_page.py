"""The page as a screen reader finds it in a browser's window, through AT-SPI: the field's
description, the read-outs found by their captions, the button that has the focus, and where a
button lies on the screen.

AccessiblePage reads it in this process, which must have the buses in its environment before the
first read (pyatspi finds them once, on its import). AccessiblePageOnBuses reads it from a process
of its own on a screen reader's buses, for a test that starts new buses for each case; that
process is this file run as a program, which answers one JSON request a line."""

import json
import os
import subprocess
import sys
import time


class AccessiblePage:
    def __init__(self):
        import pyatspi

        self._at = pyatspi

    def find(self, predicate, timeout=20):
        """The first object of any application on the bus that the predicate takes, once there is one."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for app in self._at.Registry.getDesktop(0):
                if app is None:
                    continue
                found = self._at.findDescendant(app, predicate)
                if found is not None:
                    return found
            time.sleep(0.2)
        raise AssertionError("not on the accessibility bus")

    def field_description(self):
        return self.find(lambda o: o.getRole() == self._at.ROLE_IMAGE and o.name == "Поле").description

    def read_outs(self):
        """Each read-out's text, the read-out found as a screen reader finds it: the object named
        by its caption."""
        shown = []
        for caption in ("X=", "Y="):
            read_out = self.find(lambda o, c=caption: o.name.strip() == c
                                 and o.getRole() in (self._at.ROLE_PANEL, self._at.ROLE_GROUPING))
            text = read_out.queryText()
            shown_text = text.getText(0, text.characterCount)
            if not shown_text.strip():
                # Chromium keeps the text in the group's child.
                shown_text = "".join(child.queryText().getText(0, -1) for child in read_out)
            shown.append(shown_text.strip())
        return shown

    def _button(self, predicate):
        return self.find(lambda o: o.getRole() == self._at.ROLE_PUSH_BUTTON and predicate(o), timeout=5)

    def focused_button(self):
        """The name of the button that has the focus, or None."""
        try:
            return self._button(lambda o: o.getState().contains(self._at.STATE_FOCUSED)).name
        except AssertionError:
            return None

    def centre_of(self, name):
        """The screen's pixel in the middle of the button of that name."""
        box = self._button(lambda o: o.name == name).queryComponent().getExtents(self._at.DESKTOP_COORDS)
        return box.x + box.width // 2, box.y + box.height // 2


class AccessiblePageOnBuses:
    """AccessiblePage's reads, each answered by a process on the reader's buses."""

    def __init__(self, reader):
        self._process = reader.spawn([sys.executable, os.path.abspath(__file__)], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True, encoding="utf-8")

    def _ask(self, name, *args):
        self._process.stdin.write(json.dumps([name, args]) + "\n")
        self._process.stdin.flush()
        answer = self._process.stdout.readline()
        if not answer:
            raise AssertionError(f"the accessibility reader ended before answering {name}")
        answer = json.loads(answer)
        if "error" in answer:
            raise AssertionError(answer["error"])
        return answer["value"]

    def __getattr__(self, name):
        if not callable(getattr(AccessiblePage, name, None)) or name.startswith("_"):
            raise AttributeError(name)
        return lambda *args: self._ask(name, *args)


def main():
    page = AccessiblePage()
    for request in sys.stdin:
        name, args = json.loads(request)
        try:
            answer = {"value": getattr(page, name)(*args)}
        except AssertionError as failure:
            answer = {"error": f"{name}: {failure}"}
        print(json.dumps(answer), flush=True)


if __name__ == "__main__":
    main()
