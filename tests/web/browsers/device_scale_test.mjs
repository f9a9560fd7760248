// The field stays crisp when the device scale changes while the page is open, as browser zoom,
// a second monitor or device-metrics emulation change it, fractional scales included: in
// Chromium through the DevTools protocol's device metrics, in Firefox ESR through WebDriver BiDi's
// viewport, at the window's width and in the one column of a phone. Every pixel of the field's box,
// and one device pixel around it, must be one of the field's own colours or the window's: an edge
// that blends with the window shows neither.
//
//     PROJECT1_WEB_PAGE=PAGE.html node --test device_scale_test.mjs
import assert from "node:assert/strict";
import { pathToFileURL } from "node:url";
import { after, before, describe, test } from "node:test";
import { launch, openPage } from "./browsers.mjs";
import { readPng } from "./png.mjs";

const PAGE = pathToFileURL(process.env.PROJECT1_WEB_PAGE).href;
const SCALES = [1.25, 1.5, 1.75, 2, 2.5, 3, 1.1, 1];
const WIDTHS = [800, 320];
const hex = (rgb) => `#${rgb.map((c) => c.toString(16).padStart(2, "0")).join("")}`;
// Enough frames for the page to hear of the change and lay itself out again (it also looks twice
// a second, where a browser tells nothing).
const settle = () => new Promise((done) => setTimeout(done, 1200));

for (const browserName of ["chromium", "firefox"]) {
    describe(browserName, () => {
        let browser;
        let page;
        before(async () => {
            browser = await launch(browserName);
            page = await openPage(browser, PAGE);
            await page.click("#BitBtn1");
            await page.click("#BitBtn5");
        });
        after(() => browser?.close());

        for (const width of WIDTHS) {
            for (const scale of SCALES) {
                test(`${width} CSS pixels wide at a scale of ${scale}`, { timeout: 60_000 }, async () => {
                    await page.setViewport({ width, height: 600, deviceScaleFactor: scale });
                    await settle();
                    const shown = await page.evaluate(() => {
                        const canvas = document.getElementById("Image1");
                        const r = canvas.getBoundingClientRect();
                        const rgba = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
                        const palette = new Set();
                        for (let i = 0; i < rgba.length; i += 4) {
                            palette.add((rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]);
                        }
                        const around = getComputedStyle(canvas.closest(".window")).backgroundColor;
                        return { scale: devicePixelRatio, box: [r.left, r.top, r.width, r.height], palette: [...palette], around,
                                 scrolls: document.documentElement.scrollWidth > document.documentElement.clientWidth };
                    });
                    assert.ok(Math.abs(shown.scale - scale) < 1e-6, `the page's scale is ${shown.scale}`);
                    assert.equal(shown.scrolls, false, "the page needs sideways scrolling");
                    const png = readPng(Buffer.from(await page.screenshot({ encoding: "binary" })));
                    const allowed = new Set(shown.palette.map((packed) => hex([packed >> 16, (packed >> 8) & 255, packed & 255])));
                    allowed.add(hex(shown.around.match(/\d+/g).slice(0, 3).map(Number)));
                    const [left, top, w, h] = shown.box.map((length) => length * scale);
                    const stray = new Map();
                    for (let y = Math.floor(top) - 1; y <= Math.ceil(top + h); ++y) {
                        for (let x = Math.floor(left) - 1; x <= Math.ceil(left + w); ++x) {
                            const colour = hex(png.pixel(x, y).slice(0, 3));
                            if (!allowed.has(colour)) {
                                stray.set(colour, (stray.get(colour) ?? `${x},${y}`));
                            }
                        }
                    }
                    assert.deepEqual([...stray.entries()], [], `colours that are neither the field's nor the window's (${[...allowed]})`);
                });
            }
        }
    });
}
