"""Headless Chromium driven through chromedriver, as the page's tests and benchmarks use it: a
fresh profile each time that starts on a blank page, nothing that reaches the network, fixed
device metrics, and the browser's console and network events kept for reading back."""

import json
import os
import shutil
import tempfile

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class Browser:
    def __init__(self, width=800, height=600, scale=1, dark=False, flags=()):
        """flags: more of Chromium's switches, such as --js-flags=--jitless."""
        self._profile = tempfile.TemporaryDirectory(prefix="project1-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium") or "chromium"
        for flag in ("--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync", "--force-color-profile=srgb",
                     "--hide-scrollbars", f"--user-data-dir={self._profile.name}",
                     f"--window-size={width},{height}",
                     # A screen of this scale: set by emulation alone, the page is laid out in CSS
                     # pixels and scaled afterwards, as no real screen does.
                     f"--force-device-scale-factor={scale}", *flags):
            options.add_argument(flag)
        if os.geteuid() == 0:
            # Chromium's sandbox refuses to run as root.
            options.add_argument("--no-sandbox")
        # Left alone, Chromium starts on its new-tab page, which goes on loading its own icons for a
        # while (Chromium 150 for half a second): those events are no page's of ours.
        options.add_experimental_option("prefs", {"session.restore_on_startup": 4,
                                                  "session.startup_urls": ["about:blank"]})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        service = Service(shutil.which("chromedriver") or "chromedriver")
        self.driver = webdriver.Chrome(service=service, options=options)
        # Headless windows may come out smaller than asked for: the metrics are set outright.
        self.cdp("Emulation.setDeviceMetricsOverride",
                 {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})
        self.cdp("Emulation.setEmulatedMedia",
                 {"features": [{"name": "prefers-color-scheme", "value": "dark" if dark else "light"}]})

    def cdp(self, method, params=None):
        return self.driver.execute_cdp_cmd(method, params or {})

    def before_each_page(self, script):
        """Runs script in every page before the page's own scripts."""
        self.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": script})

    def console_errors(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def requests(self):
        """The requests sent since the last call, each as the parameters of its
        Network.requestWillBeSent event: its url, type, frameId, loaderId and initiator."""
        sent = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                sent.append(message["params"])
        return sent

    def close(self):
        self.driver.quit()
        self._profile.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
