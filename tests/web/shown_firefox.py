"""Firefox ESR in a window of its own, for a screen reader to read: a fresh profile that asks
nothing at its start and reaches no network. Firefox turns its accessibility on when it finds a
screen reader running. The test runs scripts in the page through Marionette, Firefox's own remote
protocol, which it speaks here over a local socket: Debian has no WebDriver server for Firefox."""

import json
import os
import shutil
import socket
import subprocess
import tempfile

from profile_port import profile_port


class Marionette:
    """The few Marionette commands the tests need: a session, and scripts run in the page. Each
    message is its length in decimal, a colon and the JSON of [type, id, command, parameters]."""

    def __init__(self, port, timeout=30):
        self._socket = socket.create_connection(("127.0.0.1", port), timeout=timeout)
        self._buffer = b""
        self._id = 0
        self._receive()  # Firefox's greeting
        self._command("WebDriver:NewSession", {"capabilities": {}})

    def _receive(self):
        while b":" not in self._buffer:
            self._read()
        length, self._buffer = self._buffer.split(b":", 1)
        while len(self._buffer) < int(length):
            self._read()
        message, self._buffer = self._buffer[:int(length)], self._buffer[int(length):]
        return json.loads(message)

    def _read(self):
        chunk = self._socket.recv(65536)
        if not chunk:
            raise ConnectionError("Firefox closed its remote protocol")
        self._buffer += chunk

    def _command(self, name, parameters):
        self._id += 1
        message = json.dumps([0, self._id, name, parameters]).encode()
        self._socket.sendall(str(len(message)).encode() + b":" + message)
        while True:
            kind, answered, error, result = self._receive()
            if kind == 1 and answered == self._id:
                break
        if error:
            raise RuntimeError(f"{name}: {error.get('error')}: {error.get('message')}")
        return result

    def execute_script(self, script, *args):
        """Runs the script's body in the page, as WebDriver does, and returns what it returns."""
        return self._command("WebDriver:ExecuteScript", {"script": script, "args": list(args)})["value"]

    def close(self):
        try:
            self._command("WebDriver:DeleteSession", {})
        finally:
            self._socket.close()


class ShownFirefox:
    # Firefox names its window after the page.
    TITLE_SUFFIX = " — Mozilla Firefox"

    def __init__(self, url, env, width=800, height=600, driven=True):
        """driven: whether the test drives the page too, through Marionette (self.driver), or only
        reads it as a screen reader does; a browser under remote control is not the one users run."""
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
            # Marionette on a port of Firefox's choosing, which it writes into the profile.
            "marionette.port": 0,
        }
        with open(os.path.join(self._profile.name, "user.js"), "w") as user:
            for name, value in preferences.items():
                user.write(f'user_pref("{name}", {json.dumps(value)});\n')
        self._process = subprocess.Popen(
            [shutil.which("firefox-esr") or "firefox", "--no-remote", *(["--marionette"] if driven else []),
             "--profile", self._profile.name, "--width", str(width), "--height", str(height), url],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.driver = None
        if not driven:
            return
        try:
            port = profile_port(self._process, self._profile.name, "MarionetteActivePort", "Firefox", timeout=40)
            self.driver = Marionette(port)
        except BaseException:
            self._end_browser()
            self._profile.cleanup()
            raise

    def _end_browser(self):
        self._process.terminate()
        try:
            self._process.wait(10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()

    def close(self):
        try:
            if self.driver is not None:
                self.driver.close()
        except (OSError, RuntimeError):
            pass
        finally:
            self._end_browser()
            self._profile.cleanup()
