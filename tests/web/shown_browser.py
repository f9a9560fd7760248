"""Chromium in a real window with its accessibility on, for a screen reader to read: a window of
the page alone, as an installed web app has, so that the keyboard starts in the page and not in
an address bar; a fresh profile, nothing that reaches the network. The test drives and reads it
through chromedriver, attached to the browser that this starts itself (chromedriver would give
the window an address bar)."""

import json
import os
import shutil
import subprocess
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

from profile_port import profile_port


class ShownBrowser:
    def __init__(self, url, env, width=800, height=600):
        """url: the page the window is for; env: the display and buses of the window (a screen
        reader's environment)."""
        self._profile = tempfile.TemporaryDirectory(prefix="project1-chromium-")
        # Chromium's offer to translate the page would be a window of its own and take the keys.
        os.makedirs(os.path.join(self._profile.name, "Default"))
        with open(os.path.join(self._profile.name, "Default", "Preferences"), "w") as preferences:
            json.dump({"translate": {"enabled": False}}, preferences)
        flags = ["--force-renderer-accessibility", f"--app={url}", "--remote-debugging-port=0",
                 "--disable-gpu", "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--password-store=basic",
                 f"--user-data-dir={self._profile.name}", f"--window-size={width},{height}",
                 "--window-position=0,0"]
        if os.geteuid() == 0:
            # Chromium's sandbox refuses to run as root.
            flags.append("--no-sandbox")
        self._process = subprocess.Popen([shutil.which("chromium") or "chromium", *flags], env=env,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            options = webdriver.ChromeOptions()
            port = profile_port(self._process, self._profile.name, "DevToolsActivePort", "Chromium", timeout=20)
            options.debugger_address = f"127.0.0.1:{port}"
            options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
            service = Service(shutil.which("chromedriver") or "chromedriver", env=env)
            self.driver = webdriver.Chrome(service=service, options=options)
        except BaseException:
            self._end_browser()
            raise

    def cdp(self, method, params=None):
        return self.driver.execute_cdp_cmd(method, params or {})

    def console_errors(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def _end_browser(self):
        self._process.terminate()
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()

    def close(self):
        try:
            # Attached, chromedriver leaves the browser running when it quits.
            self.driver.quit()
        finally:
            self._end_browser()
            self._profile.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
