"""The port that a browser started with a fresh profile chose for its remote protocol, which it
writes into a file of that profile once it listens."""

import os
import time


def profile_port(process, profile, file_name, browser, timeout):
    """Waits for the browser's process to write the port into file_name in its profile folder."""
    path = os.path.join(profile, file_name)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if process.poll() is not None:
            raise RuntimeError(f"{browser} ended at its start")
        try:
            with open(path) as active:
                port = active.readline().strip()
            if port:
                return int(port)
        except OSError:
            pass
        time.sleep(0.05)
    raise RuntimeError(f"{browser} did not write its port into {file_name}")
