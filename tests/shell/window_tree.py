"""The program's window as an AT-SPI client finds it, for the tests that drive it in a real X
server: import it after the buses are in the environment (pyatspi finds them on import)."""

import os
import time

import pyatspi


def find_window(program, title, timeout=20):
    """The program's frame of that title, once it shows on the accessibility bus."""
    name = os.path.basename(program)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is None or app.name != name:
                continue
            for child in app:
                if child is not None and child.name == title:
                    return app, child
        time.sleep(0.1)
    raise AssertionError(f"no window {title!r} of {name} on the accessibility bus")


def read_outs(window):
    """The read-outs, found as a user finds them: by the captions "X=" and "Y=" that label them.
    Returns {caption: (caption object, read-out object or None)}."""
    found = {}
    for caption_name in ("X=", "Y="):
        caption = pyatspi.findDescendant(
            window, lambda o, n=caption_name: o.getRole() == pyatspi.ROLE_LABEL and o.name == n)
        if caption is None:
            raise AssertionError(f"no label named {caption_name!r} in the window")
        read_out = None
        for relation in caption.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR:
                read_out = relation.getTarget(0)
        found[caption_name] = (caption, read_out)
    return found


def text_of(read_out):
    return read_out.queryText().getText(0, -1)
