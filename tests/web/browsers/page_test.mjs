// The page's main behaviours in Chromium and in Firefox ESR alike, with WebAssembly and without:
// loaded from file:// it makes no request and shows no error; clicks, arrow keys, Space and Enter
// run the commands; the field, on the canvas and on the screen, is exactly the front end's after
// the same events at the same tick, the read-outs show the front end's position, and the page says
// what the front end says: the replay program gives all three.
//
//     PROJECT1_WEB_PAGE=PAGE.html PROJECT1_REPLAY=REPLAY node --test page_test.mjs
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createServer } from "node:http";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { after, afterEach, before, beforeEach, describe, test } from "node:test";
import { launch, openPage } from "./browsers.mjs";
import { readPng } from "./png.mjs";

const PAGE = pathToFileURL(process.env.PROJECT1_WEB_PAGE).href;
const FIELD = 200;
const BUTTONS = { setUp: "BitBtn1", stepUp: "BitBtn2", stepDown: "BitBtn3", stepLeft: "BitBtn4", stepRight: "BitBtn5", result: "BitBtn6" };
const KEYS = { stepUp: "ArrowUp", stepDown: "ArrowDown", stepLeft: "ArrowLeft", stepRight: "ArrowRight" };

// What the front end gives after the events, as the replay program names them: the read-outs after
// each step, and the raster.
function native(events) {
    const folder = mkdtempSync(path.join(tmpdir(), "project1-replay-"));
    try {
        const raster = path.join(folder, "raster");
        const out = execFileSync(process.env.PROJECT1_REPLAY, ["--raster", raster, ...events], { encoding: "utf-8" });
        // Tab-separated: the event, the box repainted, the read-outs when they change, ...
        const readOuts = out.split("\n").map((line) => line.split("\t")[2]).filter((shown) => shown);
        return { positions: readOuts.map((shown) => shown.split(" ")), raster: readFileSync(raster) };
    } finally {
        rmSync(folder, { recursive: true, force: true });
    }
}

// The first of the field's pixels where shown (RGB triples, rows of 200) differs from the raster.
function firstDifference(shown, raster) {
    for (let i = 0; i < FIELD * FIELD * 3; i += 3) {
        if (shown[i] !== raster[i] || shown[i + 1] !== raster[i + 1] || shown[i + 2] !== raster[i + 2]) {
            const at = i / 3;
            return `${at % FIELD},${Math.floor(at / FIELD)}: ${[...shown.subarray(i, i + 3)]} instead of ${[...raster.subarray(i, i + 3)]}`;
        }
    }
    return null;
}

async function canvasRgb(page) {
    const rgba = Buffer.from(await page.evaluate(() => {
        const data = document.getElementById("Image1").getContext("2d").getImageData(0, 0, 200, 200).data;
        let text = "";
        for (const value of data) {
            text += String.fromCharCode(value);
        }
        return btoa(text);
    }), "base64");
    return Buffer.from(rgba.filter((_, i) => i % 4 !== 3));
}

// The field as the screen shows it, at scale 1: one screen pixel for each field pixel.
async function screenRgb(page) {
    const box = await page.$eval("#Image1", (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
    const png = readPng(Buffer.from(await page.screenshot({ clip: box, encoding: "binary" })));
    assert.deepEqual([png.width, png.height], [FIELD, FIELD]);
    const rgb = Buffer.alloc(FIELD * FIELD * 3);
    for (let y = 0; y < FIELD; ++y) {
        for (let x = 0; x < FIELD; ++x) {
            rgb.set(png.pixel(x, y), (y * FIELD + x) * 3);
        }
    }
    return rgb;
}

async function expectFieldLikeNative(page, commands) {
    const { raster } = native(commands);
    assert.equal(firstDifference(await canvasRgb(page), raster), null, `after ${commands} the canvas differs at`);
    assert.equal(firstDifference(await screenRgb(page), raster), null, `after ${commands} the screen differs at`);
}

// A web server of the page alone while run(url) runs; gives the paths that it was asked for.
async function servedPage(run) {
    const asked = [];
    const page = readFileSync(process.env.PROJECT1_WEB_PAGE);
    const server = createServer((request, response) => {
        asked.push(request.url);
        if (request.url === "/page.html") {
            response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" }).end(page);
        } else {
            response.writeHead(404).end();
        }
    });
    await new Promise((listening) => server.listen(0, "127.0.0.1", listening));
    try {
        await run(`http://127.0.0.1:${server.address().port}/page.html`);
    } finally {
        server.closeAllConnections?.();
        await new Promise((closed) => server.close(closed));
    }
    return asked;
}

// What the front end says after the events: its last announcement and the field's description
// then, as the replay program gives them (tab-separated: event, box, read-outs, say, description).
function nativeSpoken(events) {
    const told = execFileSync(process.env.PROJECT1_REPLAY, events, { encoding: "utf-8" }).trim().split("\n").map((line) => line.split("\t"));
    const last = (column) => told.map((fields) => fields[column]).filter((text) => text).at(-1);
    return { announcement: last(3), description: last(4) };
}

// Where the page runs: each browser as it comes, and as locked-down browsers run, without
// WebAssembly or with one that refuses to compile the core; each with the core the page must run.
const ENVIRONMENTS = [
    { name: "chromium", browser: "chromium", core: "WebAssembly" },
    { name: "firefox", browser: "firefox", core: "WebAssembly" },
    { name: "chromium without a JIT", browser: "chromium", withoutWebAssembly: true, core: "JavaScript" },
    { name: "firefox without WebAssembly", browser: "firefox", withoutWebAssembly: true, core: "JavaScript" },
    {
        name: "chromium refusing to compile the core",
        browser: "chromium",
        hooks: () => {
            WebAssembly.instantiate = () => Promise.reject(new WebAssembly.CompileError("refused by the test"));
        },
        core: "JavaScript",
    },
];

const readOuts = (page) => page.evaluate(() => ["Label2", "Label4"].map((name) => document.getElementById(name).textContent));
const focused = (page) => page.evaluate(() => document.activeElement?.id);

for (const environment of ENVIRONMENTS) {
    describe(environment.name, () => {
        let browser;
        let page;
        const open = (url) => openPage(browser, url, { hooks: environment.hooks });
        before(async () => {
            browser = await launch(environment.browser, { withoutWebAssembly: environment.withoutWebAssembly });
        });
        after(() => browser?.close());
        beforeEach(async () => {
            page = await open(PAGE);
        });
        afterEach(async () => {
            // Whatever a test did, the page asked for nothing and showed no error.
            const [requests, errors] = [page.testRequests, page.testErrors];
            await page.close();
            assert.deepEqual(requests, [], "the page made requests");
            assert.deepEqual(errors, [], "the page showed errors");
        });

        test(`runs its core in ${environment.core}`, { timeout: 60_000 }, async () => {
            const cores = await page.evaluate(() => performance.getEntriesByName("core").map((mark) => mark.detail));
            assert.deepEqual(cores, [environment.core]);
        });

        // The case names are those of the other editions' tests of the same behaviour.
        test("field is empty until the first command", { timeout: 60_000 }, async () => {
            assert.equal(await page.evaluate(() => location.protocol), "file:");
            assert.deepEqual(await readOuts(page), ["Label2", "Label4"]);
            assert.ok((await canvasRgb(page)).every((value) => value === 0), "the field shows something before a command");
        });

        // Firefox reports no loads of file:// addresses over WebDriver BiDi: served over http, the
        // page's every request would reach the server.
        test("served over http it asks for nothing but itself", { timeout: 60_000 }, async () => {
            const asked = await servedPage(async (url) => {
                const served = await open(url);
                try {
                    await served.click(`#${BUTTONS.setUp}`);
                    await served.click(`#${BUTTONS.stepRight}`);
                    await served.click(`#${BUTTONS.result}`);
                    assert.deepEqual(served.testRequests, [], "the page made requests");
                    // Firefox asks for the site's icon of its own accord, and tells that the page's
                    // policy refused it: the browser's request, not the page's.
                    const errors = served.testErrors.filter((error) => !/ at http:\S+\/favicon\.ico /.test(error));
                    assert.deepEqual(errors, [], "the page showed errors");
                } finally {
                    await served.close();
                }
            });
            assert.deepEqual(asked.filter((path) => path !== "/favicon.ico"), ["/page.html"]);
        });

        test("clicks and arrow keys draw what the front end draws", { timeout: 60_000 }, async () => {
            // A tick beyond 32 bits, as the page's clock gives.
            const tick = 1_766_390_000_123;
            await page.evaluate((value) => window.testPinTick(value), tick);
            const steps = [["click", "stepRight"], ["click", "stepRight"], ["key", "stepDown"], ["key", "stepDown"],
                ["key", "stepLeft"], ["click", "stepUp"], ["key", "stepRight"]];
            // A key press is its key going down and up.
            const events = steps.map(([how, command]) => (how === "click" ? [command]
                : [`keyDown:${KEYS[command].slice(5)}`, `keyUp:${KEYS[command].slice(5)}`]));
            const commands = [`setUp@${tick}`, ...events.flat(), "result"];
            const { positions } = native(commands);
            await page.click(`#${BUTTONS.setUp}`);
            assert.deepEqual(await readOuts(page), ["Label2", "Label4"], "a set-up changed the read-outs");
            for (const [i, [how, command]] of steps.entries()) {
                if (how === "click") {
                    await page.click(`#${BUTTONS[command]}`);
                } else {
                    await page.keyboard.press(KEYS[command]);
                }
                assert.deepEqual(await readOuts(page), positions[i], `after ${how} ${command}`);
            }
            await page.click(`#${BUTTONS.result}`);
            await expectFieldLikeNative(page, commands);
        });

        test("a round says what the front end says", { timeout: 60_000 }, async () => {
            const tick = 5_000_000_017;
            await page.evaluate((value) => window.testPinTick(value), tick);
            const events = [`setUp@${tick}`, "stepRight", "stepDown", "result"];
            for (const event of events) {
                await page.click(`#${BUTTONS[event.split("@")[0]]}`);
            }
            const said = await page.evaluate(() => [document.getElementById("announcement").textContent,
                document.getElementById("Image1").getAttribute("aria-description")]);
            // The announcer ends every other text in a no-break space, which readers do not speak.
            const { announcement, description } = nativeSpoken(events);
            assert.deepEqual([said[0].replace(/\u00a0$/, ""), said[1]], [announcement, description]);
        });

        test("Space and Enter press the focused button", { timeout: 60_000 }, async () => {
            const tick = 424_242;
            await page.evaluate((value) => window.testPinTick(value), tick);
            await page.keyboard.press("Tab");
            assert.equal(await focused(page), BUTTONS.setUp);
            // The space bar, by the key value that both protocols know.
            await page.keyboard.press(" ");
            await page.keyboard.press("ArrowRight");
            await page.keyboard.press("ArrowDown");
            // From the set-up button, five Tabs reach the result button.
            for (let i = 0; i < 5; ++i) {
                await page.keyboard.press("Tab");
            }
            assert.equal(await focused(page), BUTTONS.result);
            await page.keyboard.press("Enter");
            const commands = [`setUp@${tick}`, "keyDown:Right", "keyUp:Right", "keyDown:Down", "keyUp:Down", "result"];
            await expectFieldLikeNative(page, commands);
            assert.deepEqual(await readOuts(page), native(commands).positions.at(-1));
        });
    });
}
