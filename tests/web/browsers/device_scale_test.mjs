// The field stays crisp when the device scale changes while the page is open, as browser zoom,
// a second monitor or device-metrics emulation change it, fractional scales included: in
// Chromium through the DevTools protocol's device metrics, in Firefox ESR through WebDriver BiDi's
// viewport, at the window's width and in the one column of a phone; the field's pixels as
// field_pixels.mjs checks them.
//
//     PROJECT1_WEB_PAGE=PAGE.html node --test device_scale_test.mjs
import assert from "node:assert/strict";
import { pathToFileURL } from "node:url";
import { after, before, describe, test } from "node:test";
import { launch, openPage } from "./browsers.mjs";
import { strayFieldColours } from "./field_pixels.mjs";

const PAGE = pathToFileURL(process.env.PROJECT1_WEB_PAGE).href;
const SCALES = [1.25, 1.5, 1.75, 2, 2.5, 3, 1.1, 1];
const WIDTHS = [800, 320];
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
                    const shown = await page.evaluate(() => ({ scale: devicePixelRatio,
                        scrolls: document.documentElement.scrollWidth > document.documentElement.clientWidth }));
                    assert.ok(Math.abs(shown.scale - scale) < 1e-6, `the page's scale is ${shown.scale}`);
                    assert.equal(shown.scrolls, false, "the page needs sideways scrolling");
                    const { stray, allowed } = await strayFieldColours(page);
                    assert.deepEqual(stray, [], `colours that are neither the field's nor the window's (${allowed})`);
                });
            }
        }
    });
}
