"""Firefox ESR in a window of its own, for a screen reader to read: a fresh profile that asks
nothing at its start and reaches no network. Firefox turns its accessibility on when it finds a
screen reader running. No test drives it by remote control, as users never do: under remote
control (Marionette) Firefox keeps its focus in a test mode, in which, when its window gets the
keyboard back, it tells the screen reader of the window alone and not of the focus in the page,
and Orca 48 then finds no browse mode there. What a test reads, it reads as a screen reader does
(AT-SPI), and from what a script of the test's own in the page writes with dump(), which Firefox
passes to its standard output."""

import json
import os
import shutil
import subprocess
import tempfile


class ShownFirefox:
    # Firefox names its window after the page.
    TITLE_SUFFIX = " — Mozilla Firefox"

    def __init__(self, url, env, width=800, height=600):
        self._profile = tempfile.TemporaryDirectory(prefix="project1-firefox-")
        preferences = {
            "browser.shell.checkDefaultBrowser": False,
            "browser.startup.homepage_override.mstone": "ignore",
            "datareporting.policy.dataSubmissionEnabled": False,
            "toolkit.telemetry.reportingpolicy.firstRun": False,
            "browser.aboutwelcome.enabled": False,
            "app.update.disabledForTesting": True,
            "network.proxy.type": 0,
            "browser.translations.automaticallyPopup": False,
            "browser.startup.page": 0,
            "startup.homepage_welcome_url": "",
            "browser.newtabpage.enabled": False,
            # dump() in the page writes to the standard output.
            "browser.dom.window.dump.enabled": True,
        }
        with open(os.path.join(self._profile.name, "user.js"), "w") as user:
            for name, value in preferences.items():
                user.write(f'user_pref("{name}", {json.dumps(value)});\n')
        self._output = os.path.join(self._profile.name, "output.txt")
        with open(self._output, "wb") as output:
            self._process = subprocess.Popen(
                [shutil.which("firefox-esr") or "firefox", "--no-remote", "--profile", self._profile.name,
                 "--width", str(width), "--height", str(height), url],
                env=env, stdout=output, stderr=subprocess.DEVNULL)

    def dumped(self, prefix):
        """The lines that the page has written with dump() so far that begin with prefix, without it."""
        with open(self._output, encoding="utf-8", errors="replace") as output:
            # A line still being written is left for the next call.
            return [line[len(prefix):-1] for line in output if line.startswith(prefix) and line.endswith("\n")]

    def _end_browser(self):
        self._process.terminate()
        try:
            self._process.wait(10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()

    def close(self):
        try:
            self._end_browser()
        finally:
            self._profile.cleanup()
