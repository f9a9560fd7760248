#!/usr/bin/env python3
"""The web page in headless Chromium, loaded from file:// and driven with trusted mouse and key
input. Its window must be the one in the layout file, and its field and read-outs must be exactly
what the front end gives after the same commands at the same tick (the replay program).

    page_test.py --page PAGE.html --replay REPLAY --layout LAYOUT.json \
        --colour-schemes COLOUR_SCHEMES.txt --field-scales FIELD_SCALES.txt \
        --read-out-ink READ_OUT_INK [--screenshots DIR]
"""

import argparse
import base64
import contextlib
import functools
import http.server
import json
import math
import pathlib
import re
import subprocess
import sys
import tempfile
import threading
import unittest

sys.path[:0] = [str(pathlib.Path(__file__).resolve().parents[2] / "support"),
                str(pathlib.Path(__file__).resolve().parents[1])]
from browser import Browser  # noqa: E402
from png_pixels import read_png  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from page_hooks import test_hooks  # noqa: E402
from replayed import replay  # noqa: E402

FIELD = 200
ARGS = None

# Injected by the test before the page's own scripts, and so no part of the page: the page's
# clock stands still at a tick the test chooses, every box the page puts on its canvas is
# recorded, and clicks are counted.
TEST_HOOKS = test_hooks("""
    window.testClicks = 0;
    window.addEventListener("click", () => { window.testClicks += 1; }, true);
    window.testPutBoxes = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        window.testPutBoxes.push(args.slice(1));
        return put.apply(this, args);
    };
""")

READ_CANVAS = """
const data = document.getElementById("Image1").getContext("2d").getImageData(0, 0, 200, 200).data;
let text = "";
for (let i = 0; i < data.length; i += 4) {
    text += String.fromCharCode(data[i], data[i + 1], data[i + 2], data[i + 3]);
}
return btoa(text);
"""

KEYS = {
    "stepUp": ("ArrowUp", 38), "stepDown": ("ArrowDown", 40), "stepLeft": ("ArrowLeft", 37),
    "stepRight": ("ArrowRight", 39),
}
BUTTONS = {"stepUp": "BitBtn2", "stepDown": "BitBtn3", "stepLeft": "BitBtn4", "stepRight": "BitBtn5",
           "result": "BitBtn6"}


def native(commands):
    """What the front end gives after the commands: per command (box changed, x, y), x and y only
    after a step, and the raster."""
    told, raster = replay(ARGS.replay, commands, raster=True)
    return [(t.box, *(t.read_outs or (None, None))) for t in told[1:]], raster


def layout():
    return json.loads(pathlib.Path(ARGS.layout).read_text(encoding="utf-8"))


def layout_control(name):
    return next(c for c in layout()["controls"] if c["name"] == name)


def field_scales(table):
    """The rows of the table of scales that every edition's tests read: at each scale, the field's
    box of device pixels on each axis, a field pixel's block and where the square of blocks starts
    in the box."""
    rows = []
    with open(table, encoding="utf-8") as lines:
        for line in lines:
            words = line.split()
            if words and not words[0].startswith("#"):
                scale, _dpi, box, block, origin = words
                rows.append({"written": scale, "scale": float(scale), "box": int(box), "block": int(block),
                             "origin": int(origin)})
    return rows


def field_at(scale):
    """Where the table puts the field at a scale."""
    return next(row for row in field_scales(ARGS.field_scales) if abs(row["scale"] - scale) < 1e-6)


def device_pixel(css, scale):
    """The device pixel where an edge at css CSS pixels from the page's corner is drawn: the
    browser places it in 1/64 device pixels, and a box's edge on the nearest whole one."""
    return math.floor(round(css * scale * 64) / 64 + 0.5)


def contrast(one, other):
    """The contrast of two colours (red, green, blue) by the front end's own rule, as
    read_out_ink gives it."""
    question = "contrast " + " ".join(bytes(round(c) for c in rgb).hex() for rgb in (one, other)) + "\n"
    out = subprocess.run([ARGS.read_out_ink], input=question, check=True, capture_output=True, text=True)
    return float(out.stdout)


@contextlib.contextmanager
def served(folder):
    """A static web server of folder while the block runs; gives the folder's URL."""

    class QuietHandler(http.server.SimpleHTTPRequestHandler):
        def log_message(self, *args):
            pass

    handler = functools.partial(QuietHandler, directory=str(folder))
    with http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler) as server:
        threading.Thread(target=server.serve_forever, daemon=True).start()
        try:
            yield f"http://127.0.0.1:{server.server_address[1]}/"
        finally:
            server.shutdown()


def initiators(initiator):
    """The URLs of the documents and scripts that a request names as having started it."""
    urls = [initiator.get("url")]
    stack = initiator.get("stack")
    while stack:
        urls += [frame["url"] for frame in stack["callFrames"]]
        stack = stack.get("parent")
    return urls


# One browser for each screen scale, shared by the tests at that scale: each test loads the page
# afresh.
BROWSERS = {}


def browser_at(scale):
    if scale not in BROWSERS:
        # Besides the one at scale 1, one browser at a time: each is a handful of processes.
        for other in [s for s in BROWSERS if s != 1]:
            BROWSERS.pop(other).close()
        BROWSERS[scale] = Browser(width=800, height=600, scale=scale)
        BROWSERS[scale].before_each_page(TEST_HOOKS)
    return BROWSERS[scale]


def tearDownModule():
    for browser in BROWSERS.values():
        browser.close()


class PageTest(unittest.TestCase):
    scale = 1

    def setUp(self):
        self.browser = browser_at(self.scale)
        self.driver = self.browser.driver
        self.open(pathlib.Path(ARGS.page).resolve().as_uri())

    def open(self, url):
        self.url = url
        # The loaders of the documents loaded from url: whatever they send is the page's.
        self.page_loaders = set()
        # What came before the page is not the page's.
        self.browser.console_errors()
        self.browser.requests()
        self.driver.get(self.url)
        self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const ready = () => performance.getEntriesByName("interactive").length > 0;
            const wait = () => (ready() ? done() : setTimeout(wait, 5));
            wait();""")

    def tearDown(self):
        self.expect_no_errors_nor_requests()

    def expect_no_errors_nor_requests(self):
        """Since the last check: no console errors, and no request but the page's own."""
        self.assertEqual(self.browser.console_errors(), [], "the console shows errors")
        self.assertEqual(self.requests_of_the_page(), [], "the page made requests of its own")

    def requests_of_the_page(self):
        """The URLs that the page asked for since the last call, the page itself aside. A request
        is the page's when its document sent it or it names the page as its initiator: what the
        browser or an earlier page sends meanwhile, as they share the tab, is not."""
        urls = []
        for request in self.browser.requests():
            url = request["request"]["url"]
            if request.get("type") == "Document" and url == self.url:
                self.page_loaders.add(request["loaderId"])
            elif request["loaderId"] in self.page_loaders or self.url in initiators(request["initiator"]):
                urls.append(url)
        return urls

    def element(self, name):
        return self.driver.find_element(By.ID, name)

    def pin_tick(self, tick):
        self.driver.execute_script("window.testPinTick(arguments[0])", tick)

    def click(self, name):
        # Trusted input: the mouse is moved onto the button and pressed there.
        ActionChains(self.driver, duration=0).move_to_element(self.element(name)).click().perform()

    def read_outs(self):
        """The read-outs' texts, which must fit in their boxes whatever they are."""
        texts = []
        for name in ("Label2", "Label4"):
            text, fits = self.driver.execute_script(
                "const e = document.getElementById(arguments[0]); "
                "return [e.textContent, e.scrollWidth <= e.clientWidth && e.scrollHeight <= e.clientHeight];", name)
            self.assertTrue(fits, f"{name} cuts off {text!r}")
            texts.append(text)
        return tuple(texts)

    def canvas_rgb(self):
        rgba = base64.b64decode(self.driver.execute_script(READ_CANVAS))
        self.assertTrue(all(rgba[i] == 255 for i in range(3, len(rgba), 4)), "the field is not opaque")
        return bytes(b for i, b in enumerate(rgba) if i % 4 != 3)

    def put_boxes(self):
        """The boxes put on the canvas since the last call, as left, top, right, bottom."""
        boxes = self.driver.execute_script("return window.testPutBoxes.splice(0)")
        return [(x, y, x + w, y + h) for _, _, x, y, w, h in boxes]

    def press_key(self, command, repeats=0):
        """One press of an arrow key held for repeats auto-repeats, as trusted key events."""
        key, code = KEYS[command]
        event = {"key": key, "code": key, "windowsVirtualKeyCode": code, "nativeVirtualKeyCode": code}
        self.browser.cdp("Input.dispatchKeyEvent", {"type": "rawKeyDown", **event})
        for _ in range(repeats):
            self.browser.cdp("Input.dispatchKeyEvent", {"type": "rawKeyDown", "autoRepeat": True, **event})
        self.browser.cdp("Input.dispatchKeyEvent", {"type": "keyUp", **event})

    def screenshot(self, clip=None):
        params = {"format": "png"}
        if clip:
            params["clip"] = {**clip, "scale": 1}
        return base64.b64decode(self.browser.cdp("Page.captureScreenshot", params)["data"])

    def save_screenshot(self, name):
        if ARGS.screenshots:
            folder = pathlib.Path(ARGS.screenshots)
            folder.mkdir(parents=True, exist_ok=True)
            (folder / f"{name}-scale{self.scale}.png").write_bytes(self.screenshot())

    def control_boxes(self):
        """The window's client area and each of its controls: its box in CSS pixels from the
        client area's corner and from the viewport's, its text, and whether the text fits."""
        return self.driver.execute_script("""
            const client = document.getElementById(arguments[0]);
            const area = client.getBoundingClientRect();
            const out = { client: { box: [0, 0, area.width, area.height], onScreen: [area.left, area.top, area.width, area.height] } };
            for (const e of client.children) {
                const r = e.getBoundingClientRect();
                // The field's box lies where the canvas was before the page moved it by its margins
                // and a translation; a read-out's under its margins.
                const style = getComputedStyle(e);
                const moved = new DOMMatrixReadOnly(style.transform);
                const [x, y] = [r.left - moved.e - parseFloat(style.marginLeft), r.top - moved.f - parseFloat(style.marginTop)];
                // An icon's glyph is the style's generated content: "^" / "" as computed.
                const icon = getComputedStyle(e, "::before").content.match(/^"(.*)" \//);
                // A read-out's background bleeds past its line by its padding.
                const height = r.height - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
                out[e.id] = { box: [x - area.left, y - area.top, r.width, height], onScreen: [x, y, r.width, height],
                              text: e.textContent + (icon ? icon[1] : ""), fits: e.scrollWidth <= e.clientWidth };
            }
            return out;""", layout()["name"])

    def expect_layout_of_the_window(self):
        """The client area and every control where the layout file puts them, the labels as
        wide as their texts."""
        window = layout()
        boxes = self.control_boxes()
        self.assertEqual(boxes["client"]["box"][2:], [window["width"], window["height"]])
        self.assertEqual(len(boxes) - 1, len(window["controls"]))
        # The browser lays out in 1/64 pixels.
        fine = lambda length: round(length * 64) / 64  # noqa: E731
        for control in window["controls"]:
            with self.subTest(control=control["name"]):
                shown = boxes[control["name"]]
                left, top, width, height = map(fine, shown["box"])
                self.assertEqual((left, top), (control["left"], control["top"]))
                self.assertEqual(shown["text"], control["caption"])
                if control["kind"] == "label":
                    self.assertEqual(height, control["height"])
                    self.assertTrue(shown["fits"], "a label cuts its text off")
                elif control["kind"] == "image":
                    # The canvas is the square of whole blocks inside the field's box.
                    side = fine(field_at(self.scale)["block"] * FIELD / self.scale)
                    self.assertEqual((width, height), (side, side))
                else:
                    self.assertEqual((width, height), (control["width"], control["height"]))

    def expect_field_on_screen(self, raster):
        """The field on the screen as the rule for scaled screens has it: at a device scale s,
        the field's box is 200s device pixels; each field pixel is a block of n by n device
        pixels; the n*200 square is centred in the box, as the table of scales has it (where a
        square larger than the box overhangs it, whole), and the rest of the box, and around it,
        is the window, but for the frame of n device pixels around the square where the field
        needs its edge."""
        # The browser keeps its scale in single precision.
        scale = self.driver.execute_script("return devicePixelRatio")
        self.assertAlmostEqual(scale, self.scale, places=6)
        # The box is where the layout puts the canvas, which the page moves by its margins and
        # a translation.
        left, top, background = self.driver.execute_script("""
            const canvas = document.getElementById("Image1");
            const style = getComputedStyle(canvas);
            const moved = new DOMMatrixReadOnly(style.transform);
            const r = canvas.getBoundingClientRect();
            const window = getComputedStyle(document.querySelector(".window"));
            return [r.left + scrollX - moved.e - parseFloat(style.marginLeft),
                    r.top + scrollY - moved.f - parseFloat(style.marginTop),
                    [window.backgroundColor, window.color]];""")
        background, text = (bytes(int(c) for c in re.findall(r"\d+", colour)[:3]) for colour in background)
        # Around the square, a frame a block thick where the window is nearly as light as the
        # field, in the window's text colour (readable on it in these schemes).
        frame = text if ARGS.edge else background
        row = field_at(self.scale)
        block, box, inset = row["block"], row["box"], row["origin"]
        # The box and a ring of the window around it, in device pixels, wider than the frame and
        # the square's overhang.
        ring = block + 2
        size = box + 2 * ring
        x0, y0 = device_pixel(left, scale) - ring, device_pixel(top, scale) - ring
        # A picture of them whose edges lie on whole CSS pixels that are whole device pixels too:
        # browsers round other edges each their own way.
        unit = round(next(q for q in range(1, 129) if abs(q * scale - round(q * scale)) < 1e-5) * scale)
        shot_x, shot_y = x0 // unit * unit, y0 // unit * unit
        shot_width, shot_height = (-(-(at + size) // unit) * unit - start for at, start in ((x0, shot_x), (y0, shot_y)))
        shot = self.screenshot({"x": shot_x / scale, "y": shot_y / scale,
                                "width": shot_width / scale, "height": shot_height / scale})
        width, height, rows = read_png(shot)
        self.assertEqual((width, height), (shot_width, shot_height))
        start = ring + inset
        side = FIELD * block
        outside = start - block
        after = size - start - side - block
        wrong = []
        for y in range(size):
            field_y = (y - start) // block
            if 0 <= field_y < FIELD:
                line = raster[field_y * FIELD * 3:(field_y + 1) * FIELD * 3]
                inside = b"".join(line[x * 3:x * 3 + 3] * block for x in range(FIELD))
                expected = background * outside + frame * block + inside + frame * block + background * after
            elif -block <= y - start < side + block:
                expected = background * outside + frame * (side + 2 * block) + background * after
            else:
                expected = background * size
            row = rows[y0 - shot_y + y][(x0 - shot_x) * 3:(x0 - shot_x + size) * 3]
            if row != expected:
                wrong += [(x, y) for x in range(size) if row[x * 3:x * 3 + 3] != expected[x * 3:x * 3 + 3]]
        if wrong:
            x, y = wrong[0]
            row = rows[y0 - shot_y + y]
            self.fail(f"at scale {scale}, {len(wrong)} screen pixels are not their field pixel, the frame's nor the window's "
                      f"(blocks of {block}, {inset} pixels into a box of {box} at {x0 + ring},{y0 + ring}); "
                      f"the first at {x0 + x},{y0 + y}: {row[(x0 - shot_x + x) * 3:(x0 - shot_x + x) * 3 + 3].hex()}")

    def expect_field_like_native(self, commands):
        reports, raster = native(commands)
        shown = self.canvas_rgb()
        wrong = [i // 3 for i in range(0, len(raster), 3) if shown[i:i + 3] != raster[i:i + 3]]
        if wrong:
            x, y = wrong[0] % FIELD, wrong[0] // FIELD
            self.fail(f"after {commands}, {len(wrong)} field pixels differ from the native core's, "
                      f"the first at {x},{y}: {shown[wrong[0] * 3:wrong[0] * 3 + 3].hex()} "
                      f"instead of {raster[wrong[0] * 3:wrong[0] * 3 + 3].hex()}")
        return reports


class WindowTest(PageTest):
    # The case names are those of the other editions' tests of the same behaviour.
    def test_window_has_its_caption_size_and_place(self):
        # A page has no place of its own on the screen: it shows where the browser does.
        window = layout()
        self.assertEqual(self.driver.title, window["caption"])
        self.assertEqual(self.driver.find_element(By.TAG_NAME, "h1").text, window["caption"])
        self.assertEqual(self.control_boxes()["client"]["box"][2:], [window["width"], window["height"]])

    def test_controls_sit_where_the_layout_puts_them(self):
        self.expect_layout_of_the_window()
        canvas = self.element("Image1")
        self.assertEqual((canvas.get_attribute("width"), canvas.get_attribute("height")), (str(FIELD), str(FIELD)))

    def test_field_is_empty_until_the_first_command(self):
        self.assertFalse(self.driver.execute_script(
            "return document.getElementById('Image1').getContext('2d').getImageData(0, 0, 200, 200).data.some((v) => v)"),
            "the field shows something before the first command")

    def test_search_results_show_a_description_in_russian(self):
        description = self.driver.execute_script(
            "const e = document.querySelector('meta[name=description]'); return e && e.content;")
        self.assertIsNotNone(description, "the page has no description")
        # Long enough to say what the page is, short enough that a search result shows it whole.
        self.assertTrue(50 <= len(description) <= 160, f"a description of {len(description)} characters")
        self.assertRegex(description, "^[^A-Za-z]*$", "the description is not all Russian")
        self.assertIn(layout()["caption"], description)

    def test_page_stays_small_enough_to_mail(self):
        page = pathlib.Path(ARGS.page).read_bytes()
        self.assertLessEqual(len(page), 200 * 1024)
        # The core in plain JavaScript serves only browsers without WebAssembly; the rest of the
        # page, all that a browser with WebAssembly reads, keeps to 100 KB.
        fallback = re.search(rb'<script[^>]*id="coreInJavaScript"[^>]*>(.*?)</script>', page, re.DOTALL)
        self.assertIsNotNone(fallback, "the page carries no core in plain JavaScript")
        self.assertLessEqual(len(page) - len(fallback.group(1)), 100 * 1024)

    def test_served_by_a_static_server_it_works_the_same(self):
        page = pathlib.Path(ARGS.page).resolve()
        with served(page.parent) as folder:
            self.open(folder + page.name)
            tick = 77
            self.pin_tick(tick)
            self.click("BitBtn1")
            self.click("BitBtn5")
            self.expect_field_like_native([f"setUp@{tick}", "stepRight"])
            # Checked while the server still answers.
            self.expect_no_errors_nor_requests()

    def test_request_check_blames_the_page_for_its_own_requests_only(self):
        page = pathlib.Path(ARGS.page).resolve()
        text = page.read_text(encoding="utf-8")
        policy = re.search(r'<meta http-equiv="Content-Security-Policy"[^>]*>', text).group(0)
        # Each plant starts a request from the page and sets window.planted to its end.
        plants = {
            # The policy lifted, so that the fetch reaches the server.
            "a fetch": ("planted.txt", False, 'window.planted = fetch("planted.txt");'),
            # The policy refuses the picture, but only after the request has been made.
            "a picture": ("planted.png", True, 'window.planted = new Promise((done) => { const picture = new Image(); '
                                               'picture.onload = picture.onerror = done; picture.src = "planted.png"; });'),
        }
        with tempfile.TemporaryDirectory() as temporary, served(temporary) as folder:
            files = pathlib.Path(temporary)
            (files / page.name).write_text(text, encoding="utf-8")
            # A page that fetches until it is left, as a browser's start page may: what it sends
            # while ours loads is not ours.
            (files / "noisy.html").write_text(
                '<!DOCTYPE html><title>noise</title><script>setInterval(() => fetch("noise.txt").catch(() => {}), 1);</script>')
            (files / "noise.txt").write_text("noise")
            self.driver.get(folder + "noisy.html")
            self.driver.execute_async_script("setTimeout(arguments[0], 100)")
            self.open(folder + page.name)
            self.assertEqual(self.requests_of_the_page(), [], "an earlier page's requests are blamed on this one")
            for name, (planted, keeps_policy, script) in plants.items():
                with self.subTest(plant=name):
                    (files / planted).write_text("planted")
                    plant = text.replace("</body>", f"<script>{script}</script>\n</body>")
                    # A page of its own name: a browser may take a known address from its cache.
                    address = f"planted-{pathlib.Path(planted).suffix[1:]}.html"
                    (files / address).write_text(plant if keeps_policy else plant.replace(policy, ""), encoding="utf-8")
                    self.open(folder + address)
                    self.driver.execute_async_script("Promise.resolve(window.planted).finally(arguments[0])")
                    self.assertEqual(self.requests_of_the_page(), [folder + planted])
                    # The policy's refusal is shown in the console; the next page starts afresh.
                    self.browser.console_errors()

    def test_tab_moves_through_the_buttons_in_order(self):
        expected = [c["name"] for c in sorted(layout()["controls"], key=lambda c: c["tabOrder"]) if c["tabOrder"] >= 0]
        visited = []
        for _ in expected:
            ActionChains(self.driver, duration=0).send_keys(Keys.TAB).perform()
            visited.append(self.driver.switch_to.active_element.get_attribute("id"))
        self.assertEqual(visited, expected)

    def test_controls_have_accessible_names_and_tool_tips(self):
        nodes = self.browser.cdp("Accessibility.getFullAXTree")["nodes"]

        def value(node, key):
            return node.get(key, {}).get("value", "")

        found = {(value(n, "role"), value(n, "name")): value(n, "description") for n in nodes if not n.get("ignored")}
        for control in layout()["controls"]:
            name = control["accessibleName"] or control["caption"]
            with self.subTest(control=control["name"]):
                if control["kind"] == "button":
                    self.assertIn(("button", name), found)
                    self.assertEqual(found[("button", name)], control["toolTip"])
                elif control["kind"] == "image":
                    self.assertIn(("image", name), found)
                else:
                    self.assertIn(("StaticText", control["caption"]), found, "a label cannot be read")

    def test_both_colour_schemes_are_readable(self):
        # Light last, as the other tests expect.
        for scheme in ("dark", "light"):
            self.browser.cdp("Emulation.setEmulatedMedia",
                             {"features": [{"name": "prefers-color-scheme", "value": scheme}]})
            colours = self.driver.execute_script("""
                const rgb = (text) => text.match(/[\\d.]+/g).map(Number);
                // A transparent element shows the first opaque one behind it.
                const behind = (e) => { while (rgb(getComputedStyle(e).backgroundColor)[3] === 0) e = e.parentElement;
                                        return rgb(getComputedStyle(e).backgroundColor).slice(0, 3); };
                const out = {};
                for (const e of document.querySelectorAll("h1, .client > button, .client > .label")) {
                    const style = getComputedStyle(e);
                    out[e.id || e.tagName] = { text: rgb(style.color), back: behind(e), around: behind(e.parentElement),
                                               border: style.borderTopWidth !== "0px" ? rgb(style.borderTopColor) : null };
                }
                return out;""")
            for name, c in colours.items():
                with self.subTest(scheme=scheme, control=name):
                    self.assertGreaterEqual(contrast(c["text"][:3], c["back"]), 4.5, "text is hard to read")
                    if name.startswith("BitBtn"):
                        # A button stands out from the window by its face or by its border.
                        edges = [contrast(c["back"], c["around"])]
                        if c["border"]:
                            edges.append(contrast(c["border"][:3], c["around"]))
                        self.assertGreaterEqual(max(edges), 3, "the button does not stand out from the window")


class CommandTest(PageTest):
    def test_mouse_clicks_draw_what_the_native_core_draws(self):
        # A tick beyond 32 bits, as the page's clock gives.
        tick = 1_766_390_000_123
        commands = [f"setUp@{tick}", "stepRight", "stepRight", "stepRight", "stepDown", "stepDown", "stepLeft", "stepUp", "result"]
        reports, _ = native(commands)
        self.pin_tick(tick)
        self.assertEqual(self.read_outs(), ("Label2", "Label4"))
        for command, (changed, x, y) in zip(commands, reports):
            self.click("BitBtn1" if command.startswith("setUp") else BUTTONS[command])
            with self.subTest(command=command):
                self.assertEqual(self.put_boxes(), [changed], "the page put other boxes than the command changed")
                if command in KEYS:
                    self.assertEqual(self.read_outs(), (str(x), str(y)))
                elif command.startswith("setUp"):
                    self.assertEqual(self.read_outs(), ("Label2", "Label4"), "a set-up changed the read-outs")
        self.expect_field_like_native(commands)

    def test_every_set_up_takes_the_tick_of_its_click(self):
        commands = []
        for tick in (0, 4_294_967_295, 4_294_967_296, 9_007_199_254_740_991):
            self.pin_tick(tick)
            self.click("BitBtn1")
            commands.append(f"setUp@{tick}")
            with self.subTest(tick=tick):
                self.expect_field_like_native(commands)

    def test_keys_steer_press_and_do_not_scroll(self):
        tick = 424_242
        self.pin_tick(tick)
        # A window too small for the page, so that the arrow keys would scroll it.
        self.browser.cdp("Emulation.setDeviceMetricsOverride",
                         {"width": 320, "height": 240, "deviceScaleFactor": self.scale, "mobile": False})
        try:
            # Tab to the set-up button and press it with Space. In a window this narrow the
            # controls stand in a column, and the focus scrolls the button into view.
            ActionChains(self.driver, duration=0).send_keys(Keys.TAB).perform()
            ActionChains(self.driver, duration=0).send_keys(Keys.SPACE).perform()
            scrolled = self.driver.execute_script("return [scrollX, scrollY]")
            self.assertGreater(self.driver.execute_script("return document.documentElement.scrollHeight - innerHeight"),
                               scrolled[1], "the page cannot scroll down any further")
            self.press_key("stepRight", repeats=4)
            self.press_key("stepDown")
            self.press_key("stepDown", repeats=2)
            self.press_key("stepLeft", repeats=1)
            self.press_key("stepUp")
            self.assertEqual(self.driver.execute_script("return [scrollX, scrollY]"), scrolled, "the arrow keys scrolled")
            # From the set-up button, five Tabs reach the result button.
            for _ in range(5):
                ActionChains(self.driver, duration=0).send_keys(Keys.TAB).perform()
            self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "BitBtn6")
            ActionChains(self.driver, duration=0).send_keys(Keys.ENTER).perform()
        finally:
            self.browser.cdp("Emulation.setDeviceMetricsOverride",
                             {"width": 800, "height": 600, "deviceScaleFactor": self.scale, "mobile": False})
        # The same keys, each down as often as it was pressed and repeated, then up.
        keys = [("Right", 5), ("Down", 1), ("Down", 3), ("Left", 2), ("Up", 1)]
        commands = [f"setUp@{tick}", *(e for key, downs in keys for e in [f"keyDown:{key}"] * downs + [f"keyUp:{key}"]),
                    "result"]
        reports = self.expect_field_like_native(commands)
        _, x, y = next(r for r in reversed(reports) if r[1] is not None)
        self.assertEqual(self.read_outs(), (str(x), str(y)))


class PhoneTest(PageTest):
    """Phones and tablets, held upright, with touch input: below the window's width the controls
    stand in one column, at it and above they keep the window's layout, and either way the page
    fits the screen's width, the field is whole and taps press the buttons."""

    # As phones have it: a fractional scale, whose field pixels are blocks of 2 device pixels.
    scale = 2.625
    # Width and height in CSS pixels; the window needs 554 of width.
    NARROW = ((320, 568), (360, 640), (414, 896), (553, 800))
    WIDE = ((554, 800), (768, 1024))

    def show_on(self, width, height, reload=True):
        self.browser.cdp("Emulation.setDeviceMetricsOverride",
                         {"width": width, "height": height, "deviceScaleFactor": self.scale, "mobile": True})
        self.browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        if reload:
            self.open(self.url)

    def tearDown(self):
        self.browser.cdp("Emulation.setTouchEmulationEnabled", {"enabled": False})
        self.browser.cdp("Emulation.setDeviceMetricsOverride",
                         {"width": 800, "height": 600, "deviceScaleFactor": self.scale, "mobile": False})
        super().tearDown()

    def tap(self, name):
        """A tap of one finger in the middle of the control, scrolled into view if need be."""
        clicks = self.driver.execute_script("return window.testClicks")
        x, y = self.driver.execute_script("""
            const e = document.getElementById(arguments[0]);
            e.scrollIntoView({ block: "nearest" });
            const r = e.getBoundingClientRect();
            return [r.left + r.width / 2, r.top + r.height / 2];""", name)
        self.browser.cdp("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        self.browser.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
        # The browser makes the tap a click once it has seen the finger lift.
        self.driver.execute_async_script("""
            const [clicks, done] = arguments;
            const wait = () => (window.testClicks > clicks ? done() : setTimeout(wait, 5));
            wait();""", clicks)

    def expect_page_fits_the_width(self, width):
        shown = self.driver.execute_script("""
            const page = document.documentElement;
            return [innerWidth, page.scrollWidth, visualViewport.scale];""")
        self.assertEqual(shown, [width, width, 1], "the page does not fit the screen's width at full size")
        for name, control in self.control_boxes().items():
            left, _, wide, _ = control["onScreen"]
            self.assertTrue(0 <= left and left + wide <= width, f"{name} is not wholly on the screen")

    def test_narrow_screens_show_the_controls_in_one_column(self):
        for width, height in self.NARROW:
            with self.subTest(width=width):
                self.show_on(width, height)
                self.expect_page_fits_the_width(width)
                boxes = {name: control["onScreen"] for name, control in self.control_boxes().items()}
                # Rows from the top, each wholly below the one before; a row's controls side by side.
                rows = [["Image1"], ["BitBtn1"], ["BitBtn2"], ["BitBtn4", "BitBtn5"], ["BitBtn3"], ["BitBtn6"],
                        ["Label1", "Label2"], ["Label3", "Label4"]]
                bottom = 0
                for row in rows:
                    tops = [boxes[name][1] for name in row]
                    self.assertGreaterEqual(min(tops), bottom, f"{row} is not below the row before it")
                    bottom = max(boxes[name][1] + boxes[name][3] for name in row)
                    for one, other in zip(row, row[1:]):
                        self.assertLessEqual(boxes[one][0] + boxes[one][2], boxes[other][0], f"{one} overlaps {other}")
                for name, (_, _, wide, high) in boxes.items():
                    if name.startswith("BitBtn"):
                        self.assertTrue(wide >= 44 and high >= 44, f"{name} is {wide} by {high}, too small to tap")
                # The arrows form a cross: "^" over "V", "<" and ">" either side between them.
                up, down, left, right = (boxes[f"BitBtn{i}"] for i in (2, 3, 4, 5))
                middle = lambda box: box[0] + box[2] / 2  # noqa: E731
                self.assertEqual(middle(up), middle(down))
                self.assertTrue(left[0] + left[2] <= middle(up) <= right[0])
                # The labels stay as wide as their texts.
                for name in ("Label1", "Label2", "Label3", "Label4"):
                    self.assertEqual(self.control_boxes()[name]["text"], layout_control(name)["caption"])
                self.read_outs()

    def test_wide_screens_keep_the_window_as_laid_out(self):
        for width, height in self.WIDE:
            with self.subTest(width=width):
                self.show_on(width, height)
                self.expect_page_fits_the_width(width)
                self.expect_layout_of_the_window()

    def test_taps_press_the_buttons_and_the_field_is_whole(self):
        # One page, its screen turned from one width to the next, as a tablet turns.
        commands = []
        for i, (width, height) in enumerate(self.NARROW + self.WIDE):
            with self.subTest(width=width):
                self.show_on(width, height, reload=i == 0)
                tick = 1_766_390_000_555 + i
                self.pin_tick(tick)
                taps = [f"setUp@{tick}", "stepRight", "stepRight", "stepDown", "stepDown", "stepDown", "stepLeft", "stepUp", "result"]
                commands += taps
                reports, raster = native(commands)
                for command in taps:
                    self.tap("BitBtn1" if command.startswith("setUp") else BUTTONS[command])
                self.expect_field_like_native(commands)
                _, x, y = reports[-2]
                self.assertEqual(self.read_outs(), (str(x), str(y)))
                if width == 320:
                    self.save_screenshot("phone-320")
                self.driver.execute_script("scrollTo(0, 0)")
                self.expect_field_on_screen(raster)


class ScreenTest(PageTest):
    """What reaches the screen, at every scale: each field pixel as one whole block of device
    pixels, the square of them centred in the field's box, and nothing blended."""

    def test_screen_shows_each_field_pixel_as_a_whole_block(self):
        tick = 1_766_390_000_777
        commands = [f"setUp@{tick}"]
        self.pin_tick(tick)
        self.click("BitBtn1")
        self.save_screenshot("1-set-up")
        for command in ["stepRight"] * 12 + ["stepDown"] * 9 + ["stepLeft"] * 4:
            self.click(BUTTONS[command])
            commands.append(command)
        self.save_screenshot("2-track")
        self.click(BUTTONS["result"])
        commands.append("result")
        self.save_screenshot("3-result")
        _, raster = native(commands)
        self.expect_field_on_screen(raster)


def screen_tests_at(table):
    """ScreenTest once more at each other scale of the table of scales, whole and fractional; 1
    is ScreenTest's own."""
    for row in field_scales(table):
        if row["scale"] != 1:
            name = f"ScreenTestAt{row['written']}".replace(".", "_")
            globals()[name] = type(name, (ScreenTest,), {"scale": row["scale"], "__doc__": ScreenTest.__doc__})


def edge_in(table, scheme):
    """Whether the table's row of the page in that scheme has the field's edge framed."""
    with open(table, encoding="utf-8") as rows:
        for row in rows:
            words = row.split()
            if len(words) >= 3 and words[:2] == ["web", scheme]:
                return words[2] == "yes"
    raise ValueError(f"{table}: no row for the page in {scheme}")


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--page", required=True)
    parser.add_argument("--replay", required=True)
    parser.add_argument("--layout", required=True)
    parser.add_argument("--screenshots")
    # The table of colour schemes, whose chromium-light row says whether the field's edge is framed
    # in the browser's light scheme, the one this test runs in.
    parser.add_argument("--colour-schemes", required=True)
    # The table of scales, with where the field shows at each.
    parser.add_argument("--field-scales", required=True)
    # The front end's contrast rule (tests/web/read_out_ink.cpp).
    parser.add_argument("--read-out-ink", required=True)
    ARGS, rest = parser.parse_known_args()
    ARGS.edge = edge_in(ARGS.colour_schemes, "chromium-light")
    screen_tests_at(ARGS.field_scales)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
