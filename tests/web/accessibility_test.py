#!/usr/bin/env python3
"""The web page as a screen reader gets it: its accessibility tree read through Chromium's own
interface (the DevTools protocol's Accessibility domain), while the page is driven with trusted
key input. The texts must be those that frontend/ gives after the same commands, which the replay
program writes.

    accessibility_test.py --page PAGE.html --replay REPLAY
"""

import base64
import pathlib
import sys
import time
import unittest

sys.path[:0] = [str(pathlib.Path(__file__).resolve().parents[2] / "support"),
                str(pathlib.Path(__file__).resolve().parents[1])]
from browser import Browser  # noqa: E402
from selenium.webdriver.common.action_chains import ActionChains  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from page_hooks import presses, test_hooks  # noqa: E402
from replayed import SETTLE, last_description, last_said, pause, replay  # noqa: E402
from test_options import test_options  # noqa: E402

ARGS = None

# Injected before the page's own scripts, and so no part of the page: the clock stands at a tick
# the test chooses, and every text the live region gets is kept with the time it came, as is the
# time of every press of a command's button, by a click or an arrow key.
TEST_HOOKS = test_hooks(presses("performance.now()"), """
    window.testSpoken = [];
    document.addEventListener("DOMContentLoaded", () => {
        const region = document.getElementById("announcement");
        new MutationObserver(() => testSpoken.push([performance.now(), region.textContent]))
            .observe(region, { childList: true, characterData: true, subtree: true });
    });
""")

KEYS = {"stepUp": ("ArrowUp", 38), "stepDown": ("ArrowDown", 40), "stepLeft": ("ArrowLeft", 37), "stepRight": ("ArrowRight", 39)}
BUTTONS = ["BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6"]
COMMAND_OF_BUTTON = {"BitBtn2": "stepUp", "BitBtn3": "stepDown", "BitBtn4": "stepLeft", "BitBtn5": "stepRight", "BitBtn6": "result"}


class Spoken:
    """What frontend/ says and describes after the given commands once the steps have paused, as
    the replay program gives it: the pause, the start's description, the last announcement and the
    field's description."""

    def __init__(self, commands):
        self.told = replay(ARGS.replay, [*commands, SETTLE])
        self.pause = pause(ARGS.replay)
        self.start_description = self.told[0].description

    def announcement(self):
        return last_said(self.told)

    def description(self):
        return last_description(self.told)


class AccessibilityTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Browser(width=800, height=600)
        cls.browser.before_each_page(TEST_HOOKS)
        cls.driver = cls.browser.driver

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def setUp(self):
        self.driver.get(pathlib.Path(ARGS.page).resolve().as_uri())
        self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            const ready = () => performance.getEntriesByName("interactive").length > 0;
            const wait = () => (ready() ? done() : setTimeout(wait, 5));
            wait();""")
        self.assertEqual(self.browser.console_errors(), [])

    def tearDown(self):
        self.assertEqual(self.browser.console_errors(), [], "the console shows errors")

    # --- the tree -------------------------------------------------------------------------

    def tree(self):
        """The page's accessibility tree: the nodes that are not ignored, by node id, each given
        the id of its DOM element as "domId" (None for nodes of no element with an id)."""
        nodes = self.browser.cdp("Accessibility.getFullAXTree")["nodes"]
        # The protocol knows elements by their backend node ids.
        backend = {}
        for name in self.driver.execute_script("return [...document.querySelectorAll('[id]')].map((e) => e.id)"):
            element = self.browser.cdp("Runtime.evaluate", {"expression": f"document.getElementById({name!r})"})
            described = self.browser.cdp("DOM.describeNode", {"objectId": element["result"]["objectId"]})
            backend[described["node"]["backendNodeId"]] = name
        for node in nodes:
            node["domId"] = backend.get(node.get("backendDOMNodeId"))
        self._by_id = {n["nodeId"]: n for n in nodes}
        return {n["nodeId"]: n for n in nodes if not n.get("ignored")}

    @staticmethod
    def value(node, key):
        return node.get(key, {}).get("value", "")

    @staticmethod
    def properties(node):
        out = {}
        for prop in node.get("properties", []):
            value = prop["value"]
            if "relatedNodes" in value:
                out[prop["name"]] = [r.get("idref") for r in value["relatedNodes"]]
            else:
                out[prop["name"]] = value.get("value")
        return out

    def node_of(self, tree, dom_id):
        found = [n for n in tree.values() if n["domId"] == dom_id]
        self.assertEqual(len(found), 1, f"{dom_id} is not in the accessibility tree once")
        return found[0]

    def descendants(self, node):
        """The node's descendants, the ignored ones left out but their children kept."""
        out = []
        for child_id in node.get("childIds", []):
            child = self._by_id[child_id]
            if not child.get("ignored"):
                out.append(child)
            out.extend(self.descendants(child))
        return out

    def text_of(self, node):
        return "".join(self.value(n, "name") for n in self.descendants(node) if self.value(n, "role") == "StaticText")

    def live_regions(self, tree):
        # Chromium marks the root of a live region with "live"; its contents carry "atomic" and
        # "relevant" from it but are not roots.
        return [n for n in tree.values() if self.properties(n).get("live") not in (None, "off")
                and self.value(n, "role") not in ("StaticText", "InlineTextBox")]

    def announced(self):
        """The live region's text in the tree, as a reader takes it: trimmed."""
        (region,) = self.live_regions(self.tree())
        return self.text_of(region).strip()

    # --- input ----------------------------------------------------------------------------

    def pin_tick(self, tick):
        self.driver.execute_script("window.testPinTick(arguments[0])", tick)

    def key(self, name):
        ActionChains(self.driver, duration=0).send_keys(name).perform()

    def focus(self, button):
        """Tabs to the button, or back to it with Shift+Tab, as a keyboard user does: a focus that
        the page saw no key or pointer bring is a screen reader's, which the page hands over before
        the press (focus_hand_over.js)."""
        order = self.driver.execute_script("return [...document.querySelectorAll('button')].map((b) => b.id)")
        focused = self.driver.switch_to.active_element.get_attribute("id")
        steps = order.index(button) - (order.index(focused) if focused in order else -1)
        for _ in range(abs(steps)):
            tab = ActionChains(self.driver, duration=0)
            if steps < 0:
                tab.key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT)
            else:
                tab.send_keys(Keys.TAB)
            tab.perform()
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), button)

    def arrow(self, command, kind):
        """An arrow key's rawKeyDown, keyUp, or the key down again as a keyboard repeats it."""
        key, code = KEYS[command]
        event = {"key": key, "code": key, "windowsVirtualKeyCode": code, "nativeVirtualKeyCode": code}
        if kind == "repeat":
            event.update(type="rawKeyDown", autoRepeat=True)
        else:
            event.update(type=kind)
        self.browser.cdp("Input.dispatchKeyEvent", event)

    def press_arrow(self, command):
        self.arrow(command, "rawKeyDown")
        self.arrow(command, "keyUp")

    def hold_arrow(self, command, repeats, rate=30):
        """Holds an arrow key down while the keyboard repeats it, repeats times at rate a second
        (fewer, on a busy machine, where each event takes its time to send)."""
        self.arrow(command, "rawKeyDown")
        for _ in range(repeats):
            time.sleep(1 / rate)
            self.arrow(command, "repeat")
        self.arrow(command, "keyUp")

    def read_outs(self):
        return tuple(self.driver.execute_script(
            "return [document.getElementById('Label2').textContent, document.getElementById('Label4').textContent]"))

    def spoken_since(self, count):
        """The live region's texts after the first count, each with its time in seconds."""
        return [(at / 1000, text) for at, text in self.driver.execute_script("return window.testSpoken")[count:]]

    def clicks(self):
        return [(at / 1000, name) for at, name in self.driver.execute_script("return window.testClicks")]

    def wait_past_pause(self, pause):
        time.sleep(pause * 2 + 0.2)


class TreeTest(AccessibilityTest):
    def test_the_controls_form_a_toolbar(self):
        # Orca hands the arrow keys to the page while its focus is in a toolbar: without it, its
        # browse mode takes them for its own cursor.
        tree = self.tree()
        toolbars = [n for n in tree.values() if self.value(n, "role") == "toolbar"]
        self.assertEqual(len(toolbars), 1)
        inside = {n["domId"] for n in self.descendants(toolbars[0])}
        for button in BUTTONS:
            with self.subTest(button=button):
                self.assertIn(button, inside)
                self.assertEqual(self.value(self.node_of(tree, button), "role"), "button")

    def test_the_field_is_an_image_described_by_what_it_shows(self):
        tree = self.tree()
        field = self.node_of(tree, "Image1")
        self.assertEqual((self.value(field, "role"), self.value(field, "name")), ("image", "Поле"))
        self.assertEqual(self.value(field, "description"), Spoken([]).start_description)

    def test_the_read_outs_are_labelled_by_their_captions_and_are_not_live(self):
        tree = self.tree()
        for read_out, caption in (("Label2", "Label1"), ("Label4", "Label3")):
            with self.subTest(read_out=read_out):
                node = self.node_of(tree, read_out)
                self.assertEqual(self.properties(node).get("labelledby"), [caption])
                caption_text = self.driver.execute_script(f"return document.getElementById('{caption}').textContent")
                self.assertEqual(self.value(node, "name").strip(), caption_text.strip())
                # Their text is in the tree, read after the caption.
                self.assertEqual(self.text_of(node), read_out)
        live = self.live_regions(tree)
        self.assertEqual([n["domId"] for n in live], ["announcement"], "the page has other live regions")

    def test_one_live_region_speaks_politely_as_a_whole(self):
        tree = self.tree()
        (region,) = self.live_regions(tree)
        properties = self.properties(region)
        # Marked by its politeness alone: Orca 48 keeps only such a region's text when it comes
        # among others of the page's, as after a flood of steps in Firefox.
        self.assertEqual(self.value(region, "role"), "generic")
        self.assertEqual((properties.get("live"), properties.get("atomic")), ("polite", True))
        # Orca says a live region's name before each of its texts.
        self.assertEqual(self.value(region, "name"), "")
        self.assertEqual(self.text_of(region), "", "the live region speaks before any command")
        toolbar = next(n for n in tree.values() if self.value(n, "role") == "toolbar")
        self.assertNotIn("announcement", {n["domId"] for n in self.descendants(toolbar)})

    def test_nothing_added_for_screen_readers_is_seen(self):
        self.pin_tick(31_337)
        self.focus("BitBtn1")
        self.key(Keys.SPACE)
        self.press_arrow("stepRight")
        self.focus("BitBtn6")
        self.key(Keys.ENTER)
        self.assertNotEqual(self.announced(), "")

        def screenshot():
            return base64.b64decode(self.browser.cdp("Page.captureScreenshot", {"format": "png"})["data"])

        shown = screenshot()
        self.driver.execute_script("""
            document.getElementById("announcement").remove();
            document.getElementById("Image1").removeAttribute("aria-description");
            for (const e of document.querySelectorAll("[role=toolbar]")) e.removeAttribute("role");""")
        self.assertEqual(shown, screenshot(), "the page looks different with what screen readers get")


class AnnouncementTest(AccessibilityTest):
    def test_a_round_is_announced_once_per_command_or_burst(self):
        tick = 1_766_390_123_456
        self.pin_tick(tick)
        commands = [f"setUp@{tick}"]
        self.focus("BitBtn1")
        self.key(Keys.SPACE)
        spoken = Spoken(commands)
        with self.subTest(command="set-up"):
            # At once, with no pause.
            self.assertEqual(self.announced(), spoken.announcement())
            self.assertEqual(self.value(self.node_of(self.tree(), "Image1"), "description"), spoken.description())

        # Single steps with pauses, then a burst of quick ones, then a held key.
        for burst in (["stepRight"], ["stepDown"], ["stepLeft"] * 6, ["stepUp", "stepRight", "stepRight", "stepLeft"]):
            before = len(self.spoken_since(0))
            for command in burst:
                self.press_arrow(command)
            commands += burst
            self.expect_one_announcement_after_the_burst(commands, before, len(burst))

        before = len(self.spoken_since(0))
        # Two seconds' worth of a keyboard's repeats.
        repeats = 60
        self.hold_arrow("stepDown", repeats)
        commands += ["stepDown"] * (repeats + 1)
        self.expect_one_announcement_after_the_burst(commands, before, repeats + 1)

        # The result at once, and a step's announcement still waiting is dropped for it.
        before = len(self.spoken_since(0))
        self.press_arrow("stepUp")
        self.focus("BitBtn6")
        self.key(Keys.ENTER)
        commands += ["stepUp", "result"]
        spoken = Spoken(commands)
        self.assertEqual(self.announced(), spoken.announcement())
        self.assertTrue(spoken.announcement().startswith("Результат"))
        self.wait_past_pause(spoken.pause)
        self.assertEqual([text.strip() for _, text in self.spoken_since(before)], [spoken.announcement()])
        self.assertEqual(self.value(self.node_of(self.tree(), "Image1"), "description"), spoken.description())

    def expect_one_announcement_after_the_burst(self, commands, before, steps):
        spoken = Spoken(commands)
        x, y = self.read_outs()
        with self.subTest(commands=commands[-steps:]):
            self.wait_past_pause(spoken.pause)
            # The field's description is brought up to date with the announcement.
            self.assertEqual(self.value(self.node_of(self.tree(), "Image1"), "description"), spoken.description())
            said = self.spoken_since(before)
            # Whatever a slow machine makes of the burst, the steps it joins are those less than a
            # pause apart: count the pauses that it left between steps.
            steps_at = [at for at, name in self.clicks() if name in COMMAND_OF_BUTTON][-steps:]
            gaps = sum(1 for a, b in zip(steps_at, steps_at[1:]) if b - a >= spoken.pause)
            self.assertEqual(len(said), 1 + gaps, f"the region got {said}")
            at, text = said[-1]
            self.assertEqual(text.strip(), spoken.announcement())
            # In the read-outs' own terms, and past the field's edge saying so.
            on_field = 0 <= int(x) < 200 and 0 <= int(y) < 200
            self.assertEqual(text.strip(), f"X {x}, Y {y}" + ("" if on_field else ", за краем поля"))
            self.assertEqual(self.announced(), spoken.announcement())
            self.assertGreaterEqual(at - steps_at[-1], spoken.pause - 0.005, "spoken before the steps paused")

    def test_a_burst_that_ends_where_the_last_one_did_is_announced_again(self):
        # A reader takes a text equal to the one before for a repeated event: the page makes
        # each text differ from the last, though not in what is spoken.
        self.pin_tick(5)
        self.focus("BitBtn1")
        self.key(Keys.SPACE)
        self.press_arrow("stepRight")
        self.wait_past_pause(Spoken([]).pause)
        first = self.spoken_since(0)[-1][1]
        before = len(self.spoken_since(0))
        self.press_arrow("stepLeft")
        self.press_arrow("stepRight")
        self.wait_past_pause(Spoken([]).pause)
        (again,) = self.spoken_since(before)
        self.assertEqual(again[1].strip(), first.strip())
        self.assertNotEqual(again[1], first)

    def test_the_where_key_says_where_the_object_is_from_any_button(self):
        def where():
            # The key by its place, as every keyboard layout has it.
            for kind in ("rawKeyDown", "keyUp"):
                self.browser.cdp("Input.dispatchKeyEvent", {"type": kind, "key": "F2", "code": "F2",
                                                            "windowsVirtualKeyCode": 113, "nativeVirtualKeyCode": 113})

        self.focus("BitBtn3")
        where()
        self.assertEqual(self.announced(), Spoken(["where"]).announcement())
        self.pin_tick(5)
        self.focus("BitBtn1")
        self.key(Keys.SPACE)
        self.assertTrue(self.announced().endswith("клавиша F2."), self.announced())
        commands = ["setUp@5"]
        for command, button in (("stepLeft", "BitBtn6"), ("stepUp", "BitBtn2")):
            self.press_arrow(command)
            self.focus(button)
            where()
            commands += [command, "where"]
            spoken = Spoken(commands)
            self.assertEqual(self.announced(), spoken.announcement())
            self.assertTrue(spoken.announcement().startswith("Объект X "), spoken.announcement())
        # The burst's position was just said, and is not said again once the steps pause.
        before = len(self.spoken_since(0))
        self.wait_past_pause(spoken.pause)
        self.assertEqual(self.spoken_since(before), [])
        self.assertEqual(self.value(self.node_of(self.tree(), "Image1"), "description"), spoken.description())

    def test_space_and_enter_press_every_button_and_arrows_step_from_every_one(self):
        tick = 99
        self.pin_tick(tick)
        self.focus("BitBtn1")
        self.key(Keys.SPACE)
        commands = [f"setUp@{tick}"]
        for button in BUTTONS:
            for key, name in ((Keys.SPACE, "Space"), (Keys.ENTER, "Enter")):
                with self.subTest(button=button, key=name):
                    self.focus(button)
                    before = len(self.clicks())
                    self.key(key)
                    pressed = [n for _, n in self.clicks()[before:]]
                    self.assertEqual(pressed, [button])
                    commands.append(f"setUp@{tick}" if button == "BitBtn1" else COMMAND_OF_BUTTON[button])
                    if button in ("BitBtn1", "BitBtn6"):
                        self.assertEqual(self.announced(), Spoken(commands).announcement())
            with self.subTest(button=button, key="arrows"):
                for command in KEYS:
                    before = self.read_outs()
                    self.press_arrow(command)
                    commands.append(command)
                    description = Spoken(commands).description()
                    self.assertNotEqual(self.read_outs(), before, f"{command} from {button} did not step")
                    self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), button)
                self.wait_past_pause(Spoken([]).pause)
                self.assertEqual(self.value(self.node_of(self.tree(), "Image1"), "description"), description)


def main():
    global ARGS
    ARGS, argv = test_options(__doc__, "page", "replay")
    unittest.main(argv=argv, verbosity=2)


if __name__ == "__main__":
    main()
