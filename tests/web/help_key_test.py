#!/usr/bin/env python3
"""F1 stays in the page: Chromium in its own window on a display of the test's own, with the
focus on a button, is given F1 through the X server as a screen reader that lets it through gives
it, and must open no help over the page; the round goes on.

    help_key_test.py --page PAGE.html --work DIR
"""

import pathlib
import shutil
import sys
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "support"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from screen_reader import ScreenReader  # noqa: E402
from shown_browser import ShownBrowser  # noqa: E402
from test_options import test_options  # noqa: E402

ARGS = None
TITLE = "Управление без обратной связи"


class HelpKeyTest(unittest.TestCase):
    def setUp(self):
        work = pathlib.Path(ARGS.work)
        shutil.rmtree(work, ignore_errors=True)
        work.mkdir(parents=True)
        self.reader = ScreenReader(str(work), with_orca=False)
        self.addCleanup(self.reader.stop)
        self.reader.start()
        self.url = pathlib.Path(ARGS.page).resolve().as_uri()
        self.browser = ShownBrowser(self.url, self.reader.env())
        self.addCleanup(self.browser.close)
        self.reader.keys.focus_window(TITLE, timeout=30)

    def test_f1_opens_no_help_over_the_page(self):
        driver = self.browser.driver
        driver.execute_script("performance.getEntriesByName('interactive').length || await new Promise("
                              "(done) => new PerformanceObserver(done).observe({ entryTypes: ['mark'] }))")
        self.reader.keys.tap("Tab")
        self.reader.keys.tap("space")
        self.reader.keys.tap("F1")
        # Chromium opens its help within a moment of the key, in a tab or a window of its own.
        time.sleep(2.0)
        self.assertEqual(len(driver.window_handles), 1, "F1 opened another page")
        self.assertEqual(driver.current_url, self.url)
        # The page still has the keys: an arrow steps.
        self.reader.keys.tap("Right")
        deadline = time.monotonic() + 5
        while driver.execute_script("return document.getElementById('Label2').textContent") == "Label2":
            self.assertLess(time.monotonic(), deadline, "the arrow key after F1 made no step")
            time.sleep(0.1)


def main():
    global ARGS
    ARGS, argv = test_options(__doc__, "page", "work")
    unittest.main(argv=argv, verbosity=2)


if __name__ == "__main__":
    main()
