"""Scripts that the page tests inject before the page's own, and so no part of the page."""

# The page's clock stands still at a tick that the test chooses, so that a set-up places the
# object where the native replay of the same tick does.
PINNED_CLOCK = """
    let tick = 0;
    Date.now = () => tick;
    window.testPinTick = (value) => { tick = value; };
"""



def presses(now):
    """Keeps every press of a command's button in window.testClicks, as [time, button's id], the
    time by the script expression now: a click, and an arrow key down that steers, which presses
    the button that the layout gives that key."""
    return """
    window.testClicks = [];
    addEventListener("click", (event) => testClicks.push([%(now)s, event.target.id]), true);
    addEventListener("keydown", (event) => {
        const button = event.key.startsWith("Arrow")
            && document.querySelector(`button[data-arrow-key="${event.key.slice(5)}"]`);
        if (button && !(event.altKey || event.ctrlKey || event.metaKey || event.shiftKey)) {
            testClicks.push([%(now)s, button.id]);
        }
    }, true);
""" % {"now": now}


def test_hooks(*recorders):
    """The pinned clock and the given recorders, run before anything of the page's."""
    return "(() => {" + PINNED_CLOCK + "".join(recorders) + "})();\n"
