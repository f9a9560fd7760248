// The page as axe-core judges it, against WCAG 2.2 AA and its best practices, in Chromium and in
// Firefox ESR, in each colour scheme, at each moment of a round: straight after loading, after a
// set-up, after steps and after the result. Nothing may be a violation, and nothing may be left
// "incomplete", axe's word for what it could not decide and a person must review.
//
//     PROJECT1_WEB_PAGE=PAGE.html node --test axe_test.mjs
import assert from "node:assert/strict";
import { pathToFileURL } from "node:url";
import { after, before, describe, test } from "node:test";
import axe from "axe-core";
import { launch, openPage, setScheme } from "./browsers.mjs";

const PAGE = pathToFileURL(process.env.PROJECT1_WEB_PAGE).href;
const RULES = ["wcag2a", "wcag2aa", "wcag21a", "wcag21aa", "wcag22a", "wcag22aa", "best-practice"];

// The round's moments, each what a student does from the one before it.
const MOMENTS = [
    { name: "after loading", act: async () => {} },
    { name: "after a set-up", act: (page) => page.click("#BitBtn1") },
    {
        name: "after steps",
        act: async (page) => {
            await page.click("#BitBtn5");
            for (const key of ["ArrowDown", "ArrowDown", "ArrowLeft"]) {
                await page.keyboard.press(key);
            }
        },
    },
    { name: "after the result", act: (page) => page.click("#BitBtn6") },
];

// Each finding as one line: the rule, and the elements it was found on.
const findings = (results) => results.map((rule) => `${rule.id}: ${rule.nodes.map((node) => node.target.join(" ")).join(", ")}`);

for (const browserName of ["chromium", "firefox"]) {
    for (const scheme of ["light", "dark", "forced"]) {
        describe(`${browserName}, ${scheme} colours`, () => {
            let browser;
            let page;
            before(async () => {
                browser = await launch(browserName, { scheme });
                page = await openPage(browser, PAGE);
                if (browserName === "chromium") {
                    await setScheme(page, scheme);
                }
                // axe runs as the page's own script would; the page's policy binds only its own.
                await page.evaluate(axe.source);
            });
            after(() => browser?.close());

            for (const moment of MOMENTS) {
                test(moment.name, { timeout: 60_000 }, async () => {
                    await moment.act(page);
                    const results = await page.evaluate((tags) => window.axe.run(document, {
                        runOnly: { type: "tag", values: tags },
                        resultTypes: ["violations", "incomplete"],
                    }), RULES);
                    assert.deepEqual(findings(results.violations), [], "violations");
                    assert.deepEqual(findings(results.incomplete), [], "left for review");
                    assert.deepEqual(page.testErrors, [], "the page showed errors");
                });
            }
        });
    }
}
