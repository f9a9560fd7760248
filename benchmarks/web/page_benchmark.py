#!/usr/bin/env python3
"""What the web page costs in headless Chromium: the time from navigation to its first
interactive state over a number of loads, the time of a step from the click (trusted mouse
input, timed from when the browser took it) to the canvas updated, and the mean time of a step's
whole click handler. Each with the core in WebAssembly, and with the page's second core, in plain
JavaScript: where the browser has no WebAssembly object, and in a Chromium without its JIT, as
locked-down browsers run, where the page's own script runs slower too.

    page_benchmark.py PAGE.html [LOADS [STEPS]]
"""

import os
import pathlib
import statistics
import sys
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "support"))
from browser import Browser  # noqa: E402

# Injected before the page's scripts, so that the page carries nothing for measuring but the
# standard "interactive" mark: each click's time stamp is taken as the click reaches the page,
# and the time its click event starts, its box has been put on the canvas, and the next frame
# starts.
STEP_HOOKS = """
(() => {
    window.benchmarkSamples = [];
    let clickedAt = null;
    let handledAt = null;
    addEventListener("click", (event) => { clickedAt = event.timeStamp; handledAt = performance.now(); }, true);
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        const result = put.apply(this, args);
        if (clickedAt !== null) {
            const start = clickedAt;
            const written = performance.now();
            const inPage = written - handledAt;
            clickedAt = null;
            requestAnimationFrame(() => window.benchmarkSamples.push([written - start, performance.now() - start, inPage]));
        }
        return result;
    };
})();
"""

# Gives the time of the page's interactive mark and the core that its "core" mark names.
WAIT_FOR_INTERACTIVE = """
const done = arguments[arguments.length - 1];
const mark = (name) => performance.getEntriesByName(name)[0];
const wait = () => (mark("interactive") ? done([mark("interactive").startTime, mark("core").detail]) : setTimeout(wait, 1));
wait();
"""

# The ways the page runs: Chromium's switches, a script run before the page's, the core expected.
MODES = {
    "core in WebAssembly": ((), None, "WebAssembly"),
    "core in JavaScript, no WebAssembly object": ((), "delete globalThis.WebAssembly;", "JavaScript"),
    "core in JavaScript, Chromium without its JIT": (("--js-flags=--jitless",), None, "JavaScript"),
}


class ModeBrowser(Browser):
    """A browser of the mode, whose pages must run the mode's core."""

    def __init__(self, mode):
        flags, hooks, self.core = MODES[mode]
        super().__init__(flags=flags)
        if hooks:
            self.before_each_page(hooks)

    def open(self, url):
        """Loads url; gives the time of its first interactive state."""
        self.driver.get(url)
        interactive, core = self.driver.execute_async_script(WAIT_FOR_INTERACTIVE)
        if core != self.core:
            raise RuntimeError(f"the page ran its core in {core}, not {self.core}")
        return interactive


def load_times(url, loads, mode):
    with ModeBrowser(mode) as browser:
        times = []
        for _ in range(loads + 1):
            browser.driver.get("about:blank")
            times.append(browser.open(url))
        # The first load of a fresh browser also starts its renderer: reported on its own.
        return times[0], times[1:]


def click_at(browser, x, y):
    for kind in ("mousePressed", "mouseReleased"):
        browser.cdp("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})


def step_times(url, steps, mode):
    with ModeBrowser(mode) as browser:
        browser.before_each_page(STEP_HOOKS)
        browser.open(url)
        centres = browser.driver.execute_script("""
            const centre = (id) => { const r = document.getElementById(id).getBoundingClientRect();
                                     return [r.left + r.width / 2, r.top + r.height / 2]; };
            return [centre("BitBtn1"), centre("BitBtn5"), centre("BitBtn4")];""")
        set_up, right, left = centres
        click_at(browser, *set_up)
        for i in range(steps):
            # Right and left in turn keep the object near where it started.
            click_at(browser, *(right if i % 2 == 0 else left))
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            samples = browser.driver.execute_script("return window.benchmarkSamples")
            if len(samples) == steps + 1:
                return samples[0], samples[1:]
            time.sleep(0.05)
        raise RuntimeError(f"only {len(samples)} of {steps + 1} commands reached the canvas")


def handler_time(url, steps, mode):
    """The mean time of a step's whole click handler, what follows the canvas included, over
    many clicks run by the page's script in one go: one is too short for the page's clock."""
    with ModeBrowser(mode) as browser:
        browser.open(url)
        return browser.driver.execute_script("""
            const [setUp, right, left] = ["BitBtn1", "BitBtn5", "BitBtn4"].map((id) => document.getElementById(id));
            setUp.click();
            const start = performance.now();
            for (let i = 0; i < arguments[0]; ++i) {
                (i % 2 === 0 ? right : left).click();
            }
            return (performance.now() - start) / arguments[0];""", steps)


def report(url, loads, steps, mode):
    first, times = load_times(url, loads, mode)
    set_up, samples = step_times(url, steps, mode)
    handler_runs = [handler_time(url, steps * 10, mode) for _ in range(5)]
    written = [s[0] for s in samples]
    framed = [s[1] for s in samples]
    in_page = [s[2] for s in samples]

    print()
    print(f"### {mode}")
    print()
    print("| measure | median | min | max |")
    print("| --- | ---: | ---: | ---: |")
    print(f"| navigation to first interactive state, {loads} loads | {statistics.median(times):.1f} ms "
          f"| {min(times):.1f} ms | {max(times):.1f} ms |")
    print(f"| the same, first load of a fresh browser | {first:.1f} ms | | |")
    # The page's clock has a resolution of 0.1 ms.
    print(f"| step, click to canvas updated, {steps} steps | {statistics.median(written):.1f} ms "
          f"| {min(written):.1f} ms | {max(written):.1f} ms |")
    print(f"| step, click event to canvas updated (the page's own work), {steps} steps "
          f"| {statistics.median(in_page):.1f} ms | {min(in_page):.1f} ms | {max(in_page):.1f} ms |")
    print(f"| step, the whole click handler, mean of {steps * 10} clicks, 5 runs "
          f"| {statistics.median(handler_runs) * 1000:.1f} µs | {min(handler_runs) * 1000:.1f} µs "
          f"| {max(handler_runs) * 1000:.1f} µs |")
    print(f"| step, click to the next frame, {steps} steps | {statistics.median(framed):.1f} ms "
          f"| {min(framed):.1f} ms | {max(framed):.1f} ms |")
    print(f"| set-up, click to canvas updated, the first command | {set_up[0]:.1f} ms | | |")


def main():
    page = pathlib.Path(sys.argv[1]).resolve()
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    steps = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    url = page.as_uri()

    print(f"page: {page.name}, {os.path.getsize(page):,} bytes")
    for mode in MODES:
        report(url, loads, steps, mode)


if __name__ == "__main__":
    main()
