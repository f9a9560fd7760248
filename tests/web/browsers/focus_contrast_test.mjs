// The focused button's indicator stands out from what it covers by a contrast of at least 3, in
// each colour scheme of both browsers, measured from screenshots: each button's surroundings
// unfocused and then focused by Tab, and for every pixel that the focus changed, the contrast of
// its two colours by the front end's own rule (read_out_ink, tests/web/read_out_ink.cpp). The
// pixels that reach 3 must cover at least a ring 2 CSS pixels thick around the button.
//
//     PROJECT1_WEB_PAGE=PAGE.html PROJECT1_READ_OUT_INK=read_out_ink node --test focus_contrast_test.mjs
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { pathToFileURL } from "node:url";
import { after, test } from "node:test";
import { launch, openPage, setScheme } from "./browsers.mjs";
import { readPng } from "./png.mjs";

const PAGE = pathToFileURL(process.env.PROJECT1_WEB_PAGE).href;
const MINIMUM = 3;
// Twice the pixels: a ring's thickness in whole device pixels either way.
const SCALE = 2;
// Around each button, what a ring may take of the window.
const MARGIN = 6;
const BUTTONS = ["BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "BitBtn5", "BitBtn6"];
const SCHEMES = [
    { browser: "chromium", scheme: "light" }, { browser: "chromium", scheme: "dark" },
    { browser: "chromium", scheme: "forced" },
    { browser: "firefox", scheme: "light" }, { browser: "firefox", scheme: "dark" },
    { browser: "firefox", scheme: "forced" }, { browser: "firefox", scheme: "forced-dark" },
];

const digits = (rgb) => rgb.map((c) => c.toString(16).padStart(2, "0")).join("");
const contrasts = new Map();
// The contrast of each pair of colours, asked of read_out_ink all at once.
function contrastsOf(pairs) {
    const asked = [...new Set(pairs.map(([a, b]) => `${digits(a)} ${digits(b)}`))].filter((pair) => !contrasts.has(pair));
    if (asked.length > 0) {
        const input = asked.map((pair) => `contrast ${pair}\n`).join("");
        const answers = execFileSync(process.env.PROJECT1_READ_OUT_INK, { input, encoding: "utf8" }).trim().split("\n");
        asked.forEach((pair, i) => contrasts.set(pair, Number(answers[i].split(" ")[0])));
    }
    return pairs.map(([a, b]) => contrasts.get(`${digits(a)} ${digits(b)}`));
}

async function shot(page, box) {
    const png = readPng(Buffer.from(await page.screenshot({ clip: box, encoding: "binary" })));
    const pixels = [];
    for (let y = 0; y < png.height; ++y) {
        for (let x = 0; x < png.width; ++x) {
            pixels.push(png.pixel(x, y).slice(0, 3));
        }
    }
    return pixels;
}

const table = [];

for (const { browser: browserName, scheme } of SCHEMES) {
    test(`${browserName}, ${scheme} colours`, { timeout: 90_000 }, async () => {
        const browser = await launch(browserName, { scale: SCALE, scheme });
        try {
            const page = await openPage(browser, PAGE);
            if (browserName === "chromium") {
                await setScheme(page, scheme);
            }
            assert.equal(await page.evaluate(() => matchMedia("(forced-colors: active)").matches), scheme.startsWith("forced"));
            const boxes = await page.evaluate((names, margin) => names.map((name) => {
                const r = document.getElementById(name).getBoundingClientRect();
                return { x: r.left - margin, y: r.top - margin, width: r.width + 2 * margin, height: r.height + 2 * margin,
                         button: [r.width, r.height] };
            }), BUTTONS, MARGIN);
            const unfocused = [];
            for (const { button, ...box } of boxes) {
                unfocused.push(await shot(page, box));
            }
            for (const [i, name] of BUTTONS.entries()) {
                await page.keyboard.press("Tab");
                assert.equal(await page.evaluate(() => document.activeElement.id), name);
                const { button, ...box } = boxes[i];
                const focused = await shot(page, box);
                const changed = focused.map((colour, p) => [colour, unfocused[i][p]]).filter(([a, b]) => digits(a) !== digits(b));
                const ratios = contrastsOf(changed);
                const enough = ratios.filter((ratio) => ratio >= MINIMUM).length;
                // A ring 2 CSS pixels thick around the button, in device pixels.
                const [w, h] = button;
                const ring = ((w + 4) * (h + 4) - w * h) * SCALE * SCALE;
                // The indicator's commonest colour and what it covers there.
                const counts = new Map();
                changed.forEach(([a, b]) => counts.set(`${digits(a)} ${digits(b)}`, (counts.get(`${digits(a)} ${digits(b)}`) ?? 0) + 1));
                const [common] = [...counts.entries()].sort((x, y) => y[1] - x[1])[0] ?? ["none none"];
                const [indicator, covered] = common.split(" ");
                table.push({ browser: browserName, scheme, button: name, indicator: `#${indicator}`, covers: `#${covered}`,
                             contrast: Number((contrasts.get(common) ?? 0).toFixed(2)), "ring ≥ 3 / needed": `${enough} / ${ring}` });
                assert.ok(enough >= ring, `${name}: ${enough} pixels of the focus reach ${MINIMUM}, a ring needs ${ring}`);
            }
        } finally {
            await browser.close();
        }
    });
}

after(() => console.table(table));
