// The page's main behaviours in Chromium and in Firefox ESR alike, with WebAssembly and without:
// loaded from file:// it makes no request and shows no error; clicks, arrow keys, Space and Enter
// run the commands; the field, on the canvas and on the screen, is exactly the native core's after
// the same commands at the same tick, the read-outs show the native core's position, and the page
// says what the native front end says.
//
//     PROJECT1_WEB_PAGE=PAGE.html PROJECT1_REPLAY=REPLAY_COMMANDS PROJECT1_SPOKEN=SPOKEN_AFTER_COMMANDS \
//         node --test page_test.mjs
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
const BUTTONS = { "set-up": "BitBtn1", up: "BitBtn2", down: "BitBtn3", left: "BitBtn4", right: "BitBtn5", result: "BitBtn6" };
const KEYS = { up: "ArrowUp", down: "ArrowDown", left: "ArrowLeft", right: "ArrowRight" };

// What the native core gives after the commands: per command its position, and the raster.
function native(commands) {
    const folder = mkdtempSync(path.join(tmpdir(), "project1-replay-"));
    try {
        const raster = path.join(folder, "raster");
        const out = execFileSync(process.env.PROJECT1_REPLAY, [raster, ...commands], { encoding: "utf-8" });
        const positions = out.trim().split("\n").map((line) => line.split(" ").slice(4).map(String));
        return { positions, raster: readFileSync(raster) };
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

// What the native front end says after the commands: its last announcement and the field's
// description then.
function nativeSpoken(commands) {
    const lines = execFileSync(process.env.PROJECT1_SPOKEN, commands, { encoding: "utf-8" }).trim().split("\n");
    const [, announcement, description] = lines.at(-1).split("\t");
    return { announcement, description };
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
                    await served.click(`#${BUTTONS["set-up"]}`);
                    await served.click(`#${BUTTONS.right}`);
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

        test("clicks and arrow keys draw what the native core draws", { timeout: 60_000 }, async () => {
            // A tick beyond 32 bits, as the page's clock gives.
            const tick = 1_766_390_000_123;
            await page.evaluate((value) => window.testPinTick(value), tick);
            const steps = [["click", "right"], ["click", "right"], ["key", "down"], ["key", "down"],
                ["key", "left"], ["click", "up"], ["key", "right"]];
            const commands = [`set-up:${tick}`, ...steps.map(([, command]) => command), "result"];
            const { positions } = native(commands);
            await page.click(`#${BUTTONS["set-up"]}`);
            assert.deepEqual(await readOuts(page), ["Label2", "Label4"], "a set-up changed the read-outs");
            for (const [i, [how, command]] of steps.entries()) {
                if (how === "click") {
                    await page.click(`#${BUTTONS[command]}`);
                } else {
                    await page.keyboard.press(KEYS[command]);
                }
                assert.deepEqual(await readOuts(page), positions[i + 1], `after ${how} ${command}`);
            }
            await page.click(`#${BUTTONS.result}`);
            await expectFieldLikeNative(page, commands);
        });

        test("a round says what the native front end says", { timeout: 60_000 }, async () => {
            const tick = 5_000_000_017;
            await page.evaluate((value) => window.testPinTick(value), tick);
            const commands = [`set-up:${tick}`, "right", "down", "result"];
            for (const command of commands) {
                await page.click(`#${BUTTONS[command.split(":")[0]]}`);
            }
            const said = await page.evaluate(() => ["announcement", "fieldDescription"].map((id) => document.getElementById(id).textContent));
            // The announcer ends every other text in a no-break space, which readers do not speak.
            const { announcement, description } = nativeSpoken(commands);
            assert.deepEqual([said[0].replace(/\u00a0$/, ""), said[1]], [announcement, description]);
        });

        test("Space and Enter press the focused button", { timeout: 60_000 }, async () => {
            const tick = 424_242;
            await page.evaluate((value) => window.testPinTick(value), tick);
            await page.keyboard.press("Tab");
            assert.equal(await focused(page), BUTTONS["set-up"]);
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
            const commands = [`set-up:${tick}`, "right", "down", "result"];
            await expectFieldLikeNative(page, commands);
            assert.deepEqual(await readOuts(page), native(commands).positions[2]);
        });
    });
}
