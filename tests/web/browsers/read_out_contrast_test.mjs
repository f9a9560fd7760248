// The read-outs' text keeps a contrast of at least 4.5 on their background in every colour
// scheme of both browsers, measured from the screenshot's pixels as every edition's tests measure
// it, by read_out_ink (tests/web/read_out_ink.cpp): the ink that stands out most from the label's
// background, by the front end's own contrast rule. The field's edge is framed in the window's text colour just
// outside the field where the table of schemes says, which every edition's tests read
// (tests/colour_schemes.txt); elsewhere the window's background lies around it. Chromium changes
// scheme while the page is open, as a reader's desktop does; Firefox starts in each.
//
//     PROJECT1_WEB_PAGE=PAGE.html PROJECT1_COLOUR_SCHEMES=colour_schemes.txt \
//         PROJECT1_FIELD_SCALES=field_scales.txt PROJECT1_READ_OUT_INK=read_out_ink \
//         [PROJECT1_SCREENSHOTS=FOLDER] node --test read_out_contrast_test.mjs
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { after, before, describe, test } from "node:test";
import { launch, openPage, setScheme } from "./browsers.mjs";
import { readPng } from "./png.mjs";

const PAGE = pathToFileURL(process.env.PROJECT1_WEB_PAGE).href;
const MINIMUM = 4.5;
const WHITE = [255, 255, 255];

// The page's rows of the table: each browser's schemes, in the table's order, and whether the
// field's edge shows in each.
const SCHEMES = readFileSync(process.env.PROJECT1_COLOUR_SCHEMES, "utf8")
    .split("\n")
    .map((line) => line.trim().split(/\s+/))
    .filter(([edition]) => edition === "web")
    .map(([, name, edge, ...setUp]) => {
        assert.ok(edge === "yes" || edge === "no", `${name}: edge is ${edge}`);
        const settings = Object.fromEntries(setUp.map((word) => word.split("=")));
        return { name, edge: edge === "yes", browser: settings.browser, scheme: settings.scheme };
    });
const schemesOf = (browser) => SCHEMES.filter((row) => row.browser === browser);
// Twice the pixels, so that the strokes' cores are whole pixels of the text's colour.
const SCALE = 2;
// A field pixel's block of device pixels at that scale, from the table of scales that every
// edition's tests read (tests/field_scales.txt).
const BLOCK = readFileSync(process.env.PROJECT1_FIELD_SCALES, "utf8")
    .split("\n")
    .map((line) => line.trim().split(/\s+/))
    .filter(([scale]) => Number(scale) === SCALE)
    .map(([, , , block]) => Number(block))[0];
assert.ok(BLOCK >= 1, `the table of field scales has no scale ${SCALE}`);

const digits = (rgb) => rgb.map((c) => c.toString(16).padStart(2, "0")).join("");
const hex = (rgb) => `#${digits(rgb)}`;
// Asks read_out_ink one question (its colours as RRGGBB) and gives the words of its answer.
function ask(question, colours) {
    const input = `${question} ${colours.map(digits).join(" ")}\n`;
    const answer = execFileSync(process.env.PROJECT1_READ_OUT_INK, { input, encoding: "utf8" });
    return answer.trim().split(" ");
}
const colourOf = (text) => [0, 2, 4].map((i) => parseInt(text.slice(i, i + 2), 16));
const contrast = (one, other) => Number(ask("contrast", [one, other])[0]);

// The read-out's contrast as shown, from the pixels of its box.
async function shownContrast(page, name) {
    const box = await page.$eval(`#${name}`, (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
    const png = readPng(Buffer.from(await page.screenshot({ clip: box, encoding: "binary" })));
    const colours = [];
    for (let y = 0; y < png.height; ++y) {
        for (let x = 0; x < png.width; ++x) {
            colours.push(png.pixel(x, y).slice(0, 3));
        }
    }
    const [background, ink, ratio] = ask("read-out", colours);
    return { background: colourOf(background), ink: colourOf(ink), ratio: Number(ratio) };
}
const table = [];
const edges = [];
const rgbOf = (css) => css.match(/[\d.]+/g).slice(0, 3).map(Number);

// The ring of device pixels just outside the field, a field pixel's block thick: the window's
// text colour where the field needs its edge, the window's background elsewhere.
async function expectEdge(page, browserName, row) {
    const shown = await page.$eval("#Image1", (canvas) => {
        const window = canvas.closest(".window");
        const r = canvas.getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height,
                 background: getComputedStyle(window).backgroundColor, text: getComputedStyle(window).color };
    });
    const block = BLOCK;
    const around = block / SCALE;
    const png = readPng(Buffer.from(await page.screenshot({ encoding: "binary",
        clip: { x: shown.x - around, y: shown.y - around, width: shown.width + 2 * around, height: shown.height + 2 * around } })));
    const windowBackground = rgbOf(shown.background);
    // The window's text colour, which in each of these schemes is readable on the window as it is.
    const ring = row.edge ? rgbOf(shown.text) : windowBackground;
    if (row.edge) {
        assert.ok(contrast(ring, windowBackground) >= MINIMUM + 0.5, `${row.name}: the window's text is faint`);
    }
    let wrong = 0;
    let example = "";
    for (let y = 0; y < png.height; ++y) {
        for (let x = 0; x < png.width; ++x) {
            const inField = x >= block && y >= block && x < png.width - block && y < png.height - block;
            if (!inField && hex(png.pixel(x, y)) !== hex(ring)) {
                ++wrong;
                example ||= `${x},${y} is ${hex(png.pixel(x, y))}`;
            }
        }
    }
    edges.push({ browser: browserName, scheme: row.name, window: hex(windowBackground),
                 edge: row.edge ? hex(ring) : "not drawn" });
    assert.equal(wrong, 0, `${row.name}: pixels beside the field are not ${hex(ring)}: ${example}`);
    if (process.env.PROJECT1_SCREENSHOTS) {
        await page.screenshot({ path: join(process.env.PROJECT1_SCREENSHOTS, `web-${row.name}.png`) });
    }
}

async function expectReadable(page, browserName, scheme) {
    // The read-outs as a step leaves them: both show a number.
    await page.evaluate(() => window.testPinTick(1_766_390_000_999));
    await page.click("#BitBtn1");
    await page.click("#BitBtn5");
    const matches = await page.evaluate(() => ({
        dark: matchMedia("(prefers-color-scheme: dark)").matches,
        forced: matchMedia("(forced-colors: active)").matches,
    }));
    assert.equal(matches.forced, scheme === "forced", "the browser is not in the scheme asked for");
    if (scheme !== "forced") {
        assert.equal(matches.dark, scheme === "dark", "the browser is not in the scheme asked for");
    }
    for (const name of ["Label2", "Label4"]) {
        const shown = await shownContrast(page, name);
        table.push({ browser: browserName, scheme, readOut: name, background: hex(shown.background),
                     ink: hex(shown.ink), contrast: Number(shown.ratio.toFixed(2)) });
        assert.ok(shown.ratio >= MINIMUM,
            `${name}: ${hex(shown.ink)} on ${hex(shown.background)} has a contrast of ${shown.ratio.toFixed(2)}`);
    }
}

describe("chromium", () => {
    let browser;
    let page;
    before(async () => {
        browser = await launch("chromium", { scale: SCALE });
        page = await openPage(browser, PAGE);
    });
    after(() => browser?.close());
    // Light again last: the page goes back to the colours it started with.
    const rows = schemesOf("chromium");
    assert.ok(rows.length > 0, "the table has no schemes for Chromium");
    for (const row of [...rows, rows[0]]) {
        test(`${row.name} colours`, { timeout: 60_000 }, async () => {
            await setScheme(page, row.scheme);
            await expectReadable(page, "chromium", row.scheme);
            await expectEdge(page, "chromium", row);
        });
    }
});

// A theme whose dark highlighted text is Firefox's, planted in Chromium: a scheme that comes while
// the page is open gets the rule too, and the scheme that goes takes its corrections with it.
test("chromium: a scheme changed while the page is open gets the rule", { timeout: 60_000 }, async () => {
    const browser = await launch("chromium", { scale: SCALE });
    try {
        const page = await openPage(browser, PAGE);
        await page.addStyleTag({ content: `@media (prefers-color-scheme: dark) {
            #Label4 { color: rgb(0 221 255 / 0.306); background: rgb(0 221 255 / 0.306); } }` });
        await setScheme(page, "light");
        await expectReadable(page, "chromium, planted", "light");
        const unset = () => page.$eval("#Label4", (e) => e.style.color + e.style.backgroundColor);
        assert.equal(await unset(), "", "colours that pass were changed");
        await setScheme(page, "dark");
        await expectReadable(page, "chromium, planted", "dark");
        await setScheme(page, "light");
        assert.equal(await unset(), "", "the dark scheme's correction stayed");
    } finally {
        await browser.close();
    }
});

describe("firefox", () => {
    const rows = schemesOf("firefox");
    assert.ok(rows.length > 0, "the table has no schemes for Firefox");
    for (const row of rows) {
        test(`${row.name} colours`, { timeout: 90_000 }, async () => {
            const browser = await launch("firefox", { scale: SCALE, scheme: row.scheme });
            try {
                const page = await openPage(browser, PAGE);
                await expectReadable(page, "firefox", row.scheme);
                await expectEdge(page, "firefox", row);
            } finally {
                await browser.close();
            }
        });
    }
});

after(() => {
    console.table(table);
    console.table(edges);
});
