#!/usr/bin/env python3
"""What a screen reader finds in the page while Orca runs, in Chromium and in Firefox ESR, each in
its own window on a display and buses of the test's own, driven by the keyboard alone: through
AT-SPI, the field's description after loading and after every command once Orca has spoken
its position, which must say the position that the read-outs show, and the read-outs named by their captions; and from Orca's log,
the description read once when Orca's "g" reaches the field.

    field_description_test.py --page PAGE.html --replay REPLAY --work DIR
"""

import os
import pathlib
import re
import shutil
import sys
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "support"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
from replayed import replay  # noqa: E402
from screen_reader import ScreenReader  # noqa: E402
from shown_browser import ShownBrowser  # noqa: E402
from shown_firefox import ShownFirefox  # noqa: E402
from test_options import test_options  # noqa: E402

ARGS = None
TITLE = "Управление без обратной связи"
# A position as the announcements say it.
POSITION = re.compile(r"(?<![\d-])X (-?\d+), Y (-?\d+)(?!\d)")

def empty_field():
    """The empty field's description, in the front end's words (the replay program's start)."""
    return replay(ARGS.replay, [])[0].description


class Firefox(ShownFirefox):
    TITLE = TITLE + ShownFirefox.TITLE_SUFFIX

    def __init__(self, url, env):
        # Read as a screen reader reads it, not driven.
        super().__init__(url, env, driven=False)


class Chromium(ShownBrowser):
    TITLE = TITLE


class FieldDescriptionTest:
    """For each browser: the same round, as a student makes it with Orca."""

    BROWSER = None

    def setUp(self):
        work = pathlib.Path(ARGS.work) / self.BROWSER.__name__
        shutil.rmtree(work, ignore_errors=True)
        work.mkdir(parents=True)
        self.reader = ScreenReader(str(work))
        self.addCleanup(self.reader.stop)
        self.reader.start()
        os.environ.update(self.reader.env())
        global pyatspi
        import pyatspi
        loaded = self.reader.mark()
        browser = self.BROWSER(pathlib.Path(ARGS.page).resolve().as_uri(), self.reader.env())
        self.addCleanup(browser.close)
        # Orca names the page's window, or where the browser names it only later, sums the page up
        # ("Страница имеет ...") once it has loaded.
        self.reader.wait_for_speech(lambda line: TITLE in line.text or line.text.startswith("Страница имеет"),
                                    since=loaded, timeout=40, what="the page")
        self.reader.keys.focus_window(self.BROWSER.TITLE, timeout=40)
        self.reader.quiet(1.0)
        # Orca reads a page as it loads; Control stops that.
        self.reader.keys.tap("Control_L")
        self.reader.quiet(1.0)

    def find(self, predicate, timeout=20):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for app in pyatspi.Registry.getDesktop(0):
                if app is None:
                    continue
                found = pyatspi.findDescendant(app, predicate)
                if found is not None:
                    return found
            time.sleep(0.2)
        self.fail("not on the accessibility bus")

    def field(self):
        return self.find(lambda o: o.getRole() == pyatspi.ROLE_IMAGE and o.name == "Поле")

    def read_outs(self):
        """Each read-out as a screen reader finds it: the object named by its caption, and its
        text."""
        shown = []
        for caption in ("X=", "Y="):
            read_out = self.find(lambda o, c=caption: o.name.strip() == c
                                 and o.getRole() in (pyatspi.ROLE_PANEL, pyatspi.ROLE_GROUPING))
            text = read_out.queryText()
            shown_text = text.getText(0, text.characterCount)
            if not shown_text.strip():
                # Chromium keeps the text in the group's child.
                shown_text = "".join(child.queryText().getText(0, -1) for child in read_out)
            shown.append(shown_text.strip())
        return shown

    def expect_described_position(self, what, since):
        """Once Orca has spoken the position after a command, as a user waits to hear it (a
        step's only once the steps pause), the field's description says the read-outs' position."""
        self.reader.wait_for_speech(lambda line: POSITION.search(line.text), since=since, what=f"{what}: a position")
        x, y = self.read_outs()
        description = self.field().description
        self.assertIn(f"X {x}, Y {y}", description, f"{what}: the description is not the read-outs' position")
        return description

    def test_the_description_is_read_once_and_follows_every_command(self):
        empty = empty_field()
        self.assertEqual(self.field().description, empty)
        self.assertEqual(self.read_outs(), ["Label2", "Label4"])

        # Orca's browse mode: "g" goes to the next graphic, the field, which is read once.
        since = self.reader.mark()
        self.reader.keys.tap("g")
        self.reader.wait_for_speech(lambda line: "Поле" in line.text, since=since, what="the field")
        self.reader.quiet(1.0)
        spoken = " ".join(line.text for line in self.reader.spoken(since))
        # Its first sentence, which Orca speaks as it stands.
        first = empty.split(". ")[0]
        self.assertEqual(spoken.count(first), 1, f"the field as Orca read it: {spoken!r}")

        # Tab from the field reaches the set-up button.
        self.reader.keys.tap("Tab")
        self.reader.quiet(1.0)
        self.reader.keys.tap("space")
        # A set-up shows the object and the target; the read-outs wait for the first step.
        self.reader.quiet(1.0)
        set_up = self.field().description
        self.assertTrue(set_up.startswith("Объект X "), f"after the set-up: {set_up!r}")
        self.assertEqual(self.read_outs(), ["Label2", "Label4"])
        described = {set_up}
        for key in ("Right", "Down", "Left", "Up", "Right"):
            since = self.reader.mark()
            self.reader.keys.tap(key)
            described.add(self.expect_described_position(f"after {key}", since))
        self.assertGreater(len(described), 3, "the steps left the description as it was")
        for _ in range(5):
            self.reader.keys.tap("Tab")
        self.reader.quiet(1.0)
        since = self.reader.mark()
        self.reader.keys.tap("Return")
        result = self.expect_described_position("after the result", since)
        self.assertIn("Результат", result)


class InChromium(FieldDescriptionTest, unittest.TestCase):
    BROWSER = Chromium


class InFirefox(FieldDescriptionTest, unittest.TestCase):
    BROWSER = Firefox


def main():
    global ARGS
    ARGS, argv = test_options(__doc__, "page", "replay", "work")
    unittest.main(argv=argv, verbosity=2)


if __name__ == "__main__":
    main()
