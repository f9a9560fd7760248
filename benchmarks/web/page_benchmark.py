#!/usr/bin/env python3
"""What the web page costs in headless Chromium: the time from navigation to its first
interactive state over a number of loads, the time of a step from the click (trusted mouse
input, timed from when the browser took it) to the canvas updated, and the mean time of a step's
whole click handler.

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

WAIT_FOR_INTERACTIVE = """
const done = arguments[arguments.length - 1];
const mark = () => performance.getEntriesByName("interactive")[0];
const wait = () => (mark() ? done(mark().startTime) : setTimeout(wait, 1));
wait();
"""


def load_times(url, loads):
    with Browser() as browser:
        times = []
        for _ in range(loads + 1):
            browser.driver.get("about:blank")
            browser.driver.get(url)
            times.append(browser.driver.execute_async_script(WAIT_FOR_INTERACTIVE))
        # The first load of a fresh browser also starts its renderer: reported on its own.
        return times[0], times[1:]


def click_at(browser, x, y):
    for kind in ("mousePressed", "mouseReleased"):
        browser.cdp("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})


def step_times(url, steps):
    with Browser() as browser:
        browser.before_each_page(STEP_HOOKS)
        browser.driver.get(url)
        browser.driver.execute_async_script(WAIT_FOR_INTERACTIVE)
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


def handler_time(url, steps):
    """The mean time of a step's whole click handler, what follows the canvas included, over
    many clicks run by the page's script in one go: one is too short for the page's clock."""
    with Browser() as browser:
        browser.driver.get(url)
        browser.driver.execute_async_script(WAIT_FOR_INTERACTIVE)
        return browser.driver.execute_script("""
            const [setUp, right, left] = ["BitBtn1", "BitBtn5", "BitBtn4"].map((id) => document.getElementById(id));
            setUp.click();
            const start = performance.now();
            for (let i = 0; i < arguments[0]; ++i) {
                (i % 2 === 0 ? right : left).click();
            }
            return (performance.now() - start) / arguments[0];""", steps)


def main():
    page = pathlib.Path(sys.argv[1]).resolve()
    loads = int(sys.argv[2]) if len(sys.argv) > 2 else 20
    steps = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    url = page.as_uri()

    first, times = load_times(url, loads)
    set_up, samples = step_times(url, steps)
    handler_runs = [handler_time(url, steps * 10) for _ in range(5)]
    written = [s[0] for s in samples]
    framed = [s[1] for s in samples]
    in_page = [s[2] for s in samples]

    print(f"page: {page.name}, {os.path.getsize(page):,} bytes")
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


if __name__ == "__main__":
    main()
