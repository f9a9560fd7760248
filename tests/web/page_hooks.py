"""Scripts that the page tests inject before the page's own, and so no part of the page."""

# The page's clock stands still at a tick that the test chooses, so that a set-up places the
# object where the native replay of the same tick does.
PINNED_CLOCK = """
    let tick = 0;
    Date.now = () => tick;
    window.testPinTick = (value) => { tick = value; };
"""


def test_hooks(*recorders):
    """The pinned clock and the given recorders, run before anything of the page's."""
    return "(() => {" + PINNED_CLOCK + "".join(recorders) + "})();\n"
