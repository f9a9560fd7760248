// Where the browser can run neither of the page's cores, the page says so, in Russian, on the
// screen and to a screen reader, and its buttons are off, rather than looking alive and doing
// nothing. Such a browser is made as a strict server makes it: served with a policy that lets the
// page's own scripts run but compiles nothing, neither WebAssembly nor JavaScript from text.
//
//     PROJECT1_WEB_PAGE=PAGE.html [PROJECT1_SCREENSHOTS=DIR] node --test without_a_core_test.mjs
import assert from "node:assert/strict";
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { after, before, describe, test } from "node:test";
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
                const shown = await page.evaluate(() => {
                    const message = document.getElementById("coreMissing");
                    const box = message.getBoundingClientRect();
                    return {
                        text: message.textContent,
                        // Text that is laid out and drawn, not hidden.
                        seen: box.width > 0 && box.height > 0 && document.body.innerText.includes(message.textContent),
                        spoken: document.querySelector("[role=status]").textContent,
                        enabled: [...document.querySelectorAll("button")].filter((button) => !button.disabled).map((button) => button.id),
                    };
                });
                assert.match(shown.text, /^[^A-Za-z]*браузере[^A-Za-z]*$/, "the message is not in Russian");
                assert.ok(shown.seen, "the message is not on the screen");
                assert.equal(shown.spoken.replace(/\u00a0$/, ""), shown.text, "the live region does not say it");
                assert.deepEqual(shown.enabled, [], "buttons look as if they worked");
                // Nothing has run: no core, no command, and no other text.
                assert.deepEqual(await page.evaluate(() => performance.getEntriesByName("core").length), 0);
                assert.deepEqual(await page.evaluate(() => ["Label2", "Label4"].map((id) => document.getElementById(id).textContent)),
                    ["Label2", "Label4"]);
                if (process.env.PROJECT1_SCREENSHOTS) {
                    mkdirSync(process.env.PROJECT1_SCREENSHOTS, { recursive: true });
                    const file = path.join(process.env.PROJECT1_SCREENSHOTS, `without-a-core-${environment.name.replaceAll(" ", "-")}.png`);
                    writeFileSync(file, await page.screenshot({ encoding: "binary" }));
                }
            } finally {
                await page.close();
            }
        });
    });
}
