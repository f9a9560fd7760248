// The page as a low-vision reader zooms it, in each browser's own settings (browsers.mjs), not
// emulated: the text alone up to 200 %, and the whole page up to 400 %, at fractional zooms too.
// At each, every caption lies inside its button, no text or control covers another, a read-out's
// caption stands apart from its value, the page needs no sideways scrolling (at 400 % the window is
// 320 CSS pixels wide), and the field is crisp (field_pixels.mjs).
//
//     PROJECT1_WEB_PAGE=PAGE.html [PROJECT1_SCREENSHOTS=DIR] node --test zoom_test.mjs
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { describe, test } from "node:test";
import { launch, openPage } from "./browsers.mjs";
import { strayFieldColours } from "./field_pixels.mjs";

const PAGE = pathToFileURL(process.env.PROJECT1_WEB_PAGE).href;
// The page's zoom, its text's zoom, and the page's width in CSS pixels at that zoom: at 800 the
// zoomed window stands in one column, at 1280 it keeps its layout. Firefox takes one zoom or the
// other; Chromium's window is at least 500 screen pixels wide.
const CASES = {
    chromium: [[1, 1.5, 800], [1, 2, 800], [1, 2, 1280], [1.1, 1, 800], [1.25, 1, 800], [1.5, 1, 800], [1.75, 1, 800],
        [2, 1, 640], [4, 1, 320], [1.5, 2, 800], [1.6, 2, 320]],
    firefox: [[1, 1.5, 800], [1, 2, 800], [1, 2, 1280], [1, 2, 320], [1.25, 1, 800], [1.5, 1, 800], [1.75, 1, 800], [4, 1, 320]],
};
// The page's text at 100 %, in CSS pixels (unit1.css).
const TEXT = 12;

// What the page shows, in CSS pixels: each caption's text boxes and its button's inner box, and
// every text and control that must cover no other, each as [left, top, right, bottom].
function shownPage() {
    const edges = (r) => [r.left, r.top, r.right, r.bottom];
    // The text of an element, or its first count characters, as the browser lays it out.
    const textBoxes = (element, count = element.textContent.length) => {
        const range = document.createRange();
        range.setStart(element.firstChild, 0);
        range.setEnd(element.firstChild, count);
        return [...range.getClientRects()].map(edges);
    };
    const union = (boxes) => [Math.min(...boxes.map((b) => b[0])), Math.min(...boxes.map((b) => b[1])),
        Math.max(...boxes.map((b) => b[2])), Math.max(...boxes.map((b) => b[3]))];
    const buttons = [...document.querySelectorAll(".client > button")].map((button) => {
        const style = getComputedStyle(button);
        const r = button.getBoundingClientRect();
        const inner = [r.left + parseFloat(style.borderLeftWidth), r.top + parseFloat(style.borderTopWidth),
            r.right - parseFloat(style.borderRightWidth), r.bottom - parseFloat(style.borderBottomWidth)];
        return { name: button.id, box: edges(r), inner, caption: button.firstChild ? textBoxes(button) : [],
                 overflows: button.scrollWidth > button.clientWidth || button.scrollHeight > button.clientHeight };
    });
    // A read-out's caption without the spaces that keep it from its value.
    const labels = [...document.querySelectorAll(".client > .label")].map((label) => ({
        name: label.id, box: union(textBoxes(label, label.textContent.trimEnd().length)),
        em: parseFloat(getComputedStyle(label).fontSize), names: label.getAttribute("aria-labelledby"),
    }));
    const field = edges(document.getElementById("Image1").getBoundingClientRect());
    const title = document.querySelector(".caption");
    const shown = [{ name: "the window's caption", box: union(textBoxes(title)) }, { name: "Image1", box: field },
        ...[...buttons, ...labels].map(({ name, box }) => ({ name, box: [...box] }))];
    const page = document.documentElement;
    return { scale: devicePixelRatio, text: parseFloat(getComputedStyle(document.body).fontSize), width: innerWidth,
             scrolls: page.scrollWidth > page.clientWidth, buttons, labels, shown };
}

const inside = (box, outer) => box[0] >= outer[0] - 0.01 && box[1] >= outer[1] - 0.01
    && box[2] <= outer[2] + 0.01 && box[3] <= outer[3] + 0.01;
const overlap = (a, b) => Math.min(a[2], b[2]) - Math.max(a[0], b[0]) > 0.01 && Math.min(a[3], b[3]) - Math.max(a[1], b[1]) > 0.01;

function saveScreenshot(name, png) {
    if (process.env.PROJECT1_SCREENSHOTS) {
        mkdirSync(process.env.PROJECT1_SCREENSHOTS, { recursive: true });
        writeFileSync(path.join(process.env.PROJECT1_SCREENSHOTS, `${name}.png`), png);
    }
}

for (const [browserName, cases] of Object.entries(CASES)) {
    describe(browserName, () => {
        for (const [zoom, textZoom, width] of cases) {
            test(`the page at ${Math.round(zoom * 100)} %, its text at ${Math.round(textZoom * 100)} %, ${width} CSS pixels wide`, { timeout: 60_000 }, async () => {
                const browser = await launch(browserName, { width, height: 600, zoom, textZoom });
                try {
                    const page = await openPage(browser, PAGE);
                    // Read-outs of three digits, as after a set-up and a step.
                    await page.click("#BitBtn1");
                    await page.click("#BitBtn5");
                    // The field is fitted to the layout the zoom gave.
                    await page.evaluate(() => new Promise((done) => setTimeout(done, 600)));
                    const shown = await page.evaluate(shownPage);
                    saveScreenshot(`zoom-${browserName}-page${Math.round(zoom * 100)}-text${Math.round(textZoom * 100)}-${width}`,
                        Buffer.from(await page.screenshot({ encoding: "binary" })));
                    // The zoom is the browser's: Firefox rounds its scale to whole sixtieths of a
                    // CSS pixel in device pixels.
                    assert.ok(Math.abs(shown.scale - zoom) < 0.02, `the page's scale is ${shown.scale}`);
                    assert.ok(Math.abs(shown.text - TEXT * textZoom) < 0.5, `the page's text is ${shown.text} pixels`);
                    assert.ok(Math.abs(shown.width - width) < 1, `the page is ${shown.width} CSS pixels wide`);
                    assert.equal(shown.scrolls, false, "the page needs sideways scrolling");
                    for (const button of shown.buttons) {
                        assert.equal(button.overflows, false, `${button.name}'s caption overflows it`);
                        for (const box of button.caption) {
                            assert.ok(inside(box, button.inner), `${button.name}'s caption ${box} leaves the button ${button.inner}`);
                        }
                    }
                    for (const [i, a] of shown.shown.entries()) {
                        for (const b of shown.shown.slice(i + 1)) {
                            assert.ok(!overlap(a.box, b.box), `${a.name} ${a.box} and ${b.name} ${b.box} overlap`);
                        }
                    }
                    // A read-out's caption at least half a letter's height before its value.
                    const labels = new Map(shown.labels.map((label) => [label.name, label]));
                    for (const value of shown.labels.filter((label) => label.names)) {
                        const caption = labels.get(value.names);
                        assert.ok(value.box[0] - caption.box[2] >= caption.em / 2,
                            `${caption.name} ends ${value.box[0] - caption.box[2]} pixels before ${value.name}`);
                    }
                    const { stray, allowed } = await strayFieldColours(page);
                    assert.deepEqual(stray, [], `colours that are neither the field's nor the window's (${allowed})`);
                } finally {
                    await browser.close();
                }
            });
        }
    });
}
