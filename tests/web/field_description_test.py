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
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "support"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
from accessible_page import AccessiblePage  # noqa: E402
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
        self.page = AccessiblePage()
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

    def expect_described_position(self, what, since):
        """Once Orca has spoken the position after a command, as a user waits to hear it (a
        step's only once the steps pause), the field's description says the read-outs' position."""
        self.reader.wait_for_speech(lambda line: POSITION.search(line.text), since=since, what=f"{what}: a position")
        x, y = self.page.read_outs()
        description = self.page.field_description()
        self.assertIn(f"X {x}, Y {y}", description, f"{what}: the description is not the read-outs' position")
        return description

    def test_the_description_is_read_once_and_follows_every_command(self):
        empty = empty_field()
        self.assertEqual(self.page.field_description(), empty)
        self.assertEqual(self.page.read_outs(), ["Label2", "Label4"])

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
        set_up = self.page.field_description()
        self.assertTrue(set_up.startswith("Объект X "), f"after the set-up: {set_up!r}")
        self.assertEqual(self.page.read_outs(), ["Label2", "Label4"])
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
