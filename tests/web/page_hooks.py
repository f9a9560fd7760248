"""Scripts that the page tests inject before the page's own, and so no part of the page."""

# The page's clock stands still at a tick that the test chooses, at the start or later, so that a
# set-up places the object where the native replay of the same tick does.
PINNED_CLOCK = """
    let tick = %d;
    Date.now = () => tick;
    window.testPinTick = (value) => { tick = value; };
"""


def presses(now):
    """Keeps every press of a command's button in window.testClicks, as [time, button's id], the
    time by the script expression now: a click, and an arrow key down that steers, which presses
    the button that the layout gives that key. Each press is also written with dump() as a line
    "testClick TIME ID", for a test that reads Firefox's output rather than drive the page."""
    return """
    window.testClicks = [];
    const keep = (press) => {
        testClicks.push(press);
        window.dump?.(`testClick ${press.join(" ")}\\n`);
    };
    addEventListener("click", (event) => keep([%(now)s, event.target.id]), true);
    addEventListener("keydown", (event) => {
        const button = event.key.startsWith("Arrow")
            && document.querySelector(`button[data-arrow-key="${event.key.slice(5)}"]`);
        if (button && !(event.altKey || event.ctrlKey || event.metaKey || event.shiftKey)) {
            keep([%(now)s, button.id]);
        }
    }, true);
""" % {"now": now}


def test_hooks(*recorders, tick=0):
    """The clock pinned at the tick and the given recorders, run before anything of the page's."""
    return "(() => {" + PINNED_CLOCK % tick + "".join(recorders) + "})();\n"
