// Where the browser can run neither of the page's cores, the page says so, in Russian, on the
// screen and to a screen reader, and its buttons are off, rather than looking alive and doing
// nothing. Such a browser is made as a strict server makes it: served with a policy that lets the
// page's own scripts run but compiles nothing, neither WebAssembly nor JavaScript from text. With
// JavaScript off altogether, the page says so on the screen.
//
//     PROJECT1_WEB_PAGE=PAGE.html [PROJECT1_SCREENSHOTS=DIR] node --test without_a_core_test.mjs
import assert from "node:assert/strict";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";
import { launch, openPage } from "./browsers.mjs";

const POLICY = "script-src 'unsafe-inline'";

// The environments, each with the page served under that policy.
const ENVIRONMENTS = [
    { name: "chromium", browser: "chromium" },
    { name: "chromium without a JIT", browser: "chromium", withoutWebAssembly: true },
    { name: "firefox without WebAssembly", browser: "firefox", withoutWebAssembly: true },
];

async function strictServer() {
    const page = readFileSync(process.env.PROJECT1_WEB_PAGE);
    const server = createServer((request, response) => {
        if (request.url === "/page.html") {
            response.writeHead(200, { "Content-Type": "text/html; charset=utf-8", "Content-Security-Policy": POLICY }).end(page);
        } else {
            response.writeHead(404).end();
        }
    });
    await new Promise((listening) => server.listen(0, "127.0.0.1", listening));
    return server;
}

const failed = () => !document.getElementById("coreMissing").hidden;

// The text of the page's message, laid out and drawn, and none other of its kind; or null.
function shownMessage() {
    const shown = [...document.querySelectorAll(".failure")].filter((message) => {
        const box = message.getBoundingClientRect();
        return box.width > 0 && box.height > 0 && document.body.innerText.includes(message.textContent);
    });
    return shown.length === 1 ? shown[0].textContent : null;
}

// Russian, and about this browser.
const RUSSIAN = /^[^A-Za-z]*браузере[^A-Za-z]*$/;

async function saveScreenshot(page, name) {
    if (process.env.PROJECT1_SCREENSHOTS) {
        mkdirSync(process.env.PROJECT1_SCREENSHOTS, { recursive: true });
        writeFileSync(path.join(process.env.PROJECT1_SCREENSHOTS, `${name.replaceAll(" ", "-")}.png`),
            await page.screenshot({ encoding: "binary" }));
    }
}

for (const environment of ENVIRONMENTS) {
    describe(environment.name, () => {
        let browser;
        let server;
        before(async () => {
            browser = await launch(environment.browser, { withoutWebAssembly: environment.withoutWebAssembly });
            server = await strictServer();
        });
        after(async () => {
            await browser?.close();
            server?.closeAllConnections?.();
            await new Promise((closed) => server?.close(closed) ?? closed());
        });

        test("says on the screen and to a screen reader that it cannot run", { timeout: 60_000 }, async () => {
            const page = await openPage(browser, `http://127.0.0.1:${server.address().port}/page.html`, { ready: failed });
            try {
                const text = await page.evaluate(shownMessage);
                const shown = await page.evaluate(() => ({
                    spoken: document.querySelector("[aria-live]").textContent,
                    enabled: [...document.querySelectorAll("button")].filter((button) => !button.disabled).map((button) => button.id),
                }));
                assert.match(text ?? "", RUSSIAN, "no message in Russian on the screen");
                assert.equal(shown.spoken.replace(/\u00a0$/, ""), text, "the live region does not say it");
                assert.deepEqual(shown.enabled, [], "buttons look as if they worked");
                // No core ran, and the read-outs are as they started.
                assert.deepEqual(await page.evaluate(() => performance.getEntriesByName("core").length), 0);
                assert.deepEqual(await page.evaluate(() => ["Label2", "Label4"].map((id) => document.getElementById(id).textContent)),
                    ["Label2", "Label4"]);
                await saveScreenshot(page, `without-a-core-${environment.name}`);
            } finally {
                await page.close();
            }
        });
    });
}

// Chromium only: Firefox's remote protocol cannot turn a page's scripts off.
describe("chromium with JavaScript off", () => {
    let browser;
    before(async () => {
        browser = await launch("chromium");
    });
    after(() => browser?.close());

    test("says on the screen that it needs JavaScript", { timeout: 60_000 }, async () => {
        const page = await browser.newPage();
        try {
            await page.setJavaScriptEnabled(false);
            await page.goto(pathToFileURL(process.env.PROJECT1_WEB_PAGE).href, { waitUntil: "load" });
            const text = await page.evaluate(shownMessage);
            // In Russian, but for the name that the browser's settings give.
            assert.match(text ?? "", /JavaScript/, "no message about JavaScript on the screen");
            assert.match(text.replaceAll("JavaScript", ""), RUSSIAN, "the message is not in Russian");
            const live = await page.evaluate(() => [...document.querySelectorAll("button")]
                .filter((button) => getComputedStyle(button).pointerEvents !== "none").map((button) => button.id));
            assert.deepEqual(live, [], "buttons look as if they worked");
            await saveScreenshot(page, "without-javascript");
        } finally {
            await page.close();
        }
    });
});
