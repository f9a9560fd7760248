// Chromium over the DevTools protocol and Firefox ESR over WebDriver BiDi, both through
// puppeteer-core and both the system's own browsers, found on the path: nothing is downloaded.
// Each starts headless with a fresh profile and fixed metrics; whoever starts one closes it.
import { accessSync, constants, mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export const BROWSERS = {
    chromium: { programs: ["chromium", "chromium-browser"], product: "chrome" },
    firefox: { programs: ["firefox-esr", "firefox"], product: "firefox" },
};

// No step of a test may wait longer than this for a browser.
const PROTOCOL_TIMEOUT = 30_000;

function onPath(programs) {
    for (const program of programs) {
        for (const folder of (process.env.PATH ?? "").split(path.delimiter)) {
            const candidate = path.join(folder, program);
            try {
                accessSync(candidate, constants.X_OK);
                return candidate;
            } catch {
                // Not in this folder.
            }
        }
    }
    throw new Error(`none of ${programs.join(", ")} is on the path`);
}

// Firefox's colour schemes are its preferences, read at start: dark content, or colours forced
// to the user's own with the accessibility theme that makes (forced-colors: active) match.
const FIREFOX_SCHEMES = {
    light: { "layout.css.prefers-color-scheme.content-override": 1 },
    dark: { "layout.css.prefers-color-scheme.content-override": 0 },
    forced: { "browser.display.document_color_use": 2, "ui.useAccessibilityTheme": 1 },
    // A dark high-contrast theme: white on black, Firefox's own dark colours for the rest.
    "forced-dark": { "browser.display.document_color_use": 2, "ui.useAccessibilityTheme": 1,
        "browser.display.use_system_colors": false, "browser.display.background_color": "#000000",
        "browser.display.foreground_color": "#ffffff", "ui.systemUsesDarkTheme": 1,
        "layout.css.prefers-color-scheme.content-override": 0 },
};

// A reader's zoom, as each browser keeps it: Chromium in its profile, a zoom level for every page
// (a step of 1 is 120 %) and a default font size (16 pixels at 100 %); Firefox as the system's text
// scale, which it applies as a zoom of the whole page or, set so, of the text alone.
function chromiumProfile(zoom, textZoom) {
    const folder = mkdtempSync(path.join(os.tmpdir(), "chromium-profile-"));
    mkdirSync(path.join(folder, "Default"));
    writeFileSync(path.join(folder, "Default", "Preferences"), JSON.stringify({
        partition: { default_zoom_level: { x: Math.log(zoom) / Math.log(1.2) } },
        webkit: { webprefs: { default_font_size: Math.round(16 * textZoom) } },
    }));
    return folder;
}

function firefoxZoom(zoom, textZoom) {
    if (zoom !== 1 && textZoom !== 1) {
        throw new Error("Firefox takes a zoom of the page or of its text, not both");
    }
    return textZoom === 1 ? { "ui.textScaleFactor": Math.round(100 * zoom) }
        : { "ui.textScaleFactor": Math.round(100 * textZoom), "browser.display.os-zoom-behavior": 2 };
}

// Starts the named browser, with a window of width by height CSS pixels at the scale given;
// Firefox in the colour scheme given (Chromium's is set on the page, see setScheme). Without
// WebAssembly, as locked-down browsers run: Chromium without its JIT, which takes WebAssembly with
// it, and Firefox with it turned off. With a zoom of the page or of its text as the reader sets it
// in the browser (not emulated): Chromium's window then is as many screen pixels wide as the page
// is CSS pixels at that zoom.
export async function launch(name, { width = 800, height = 600, scale = 1, scheme = "light", withoutWebAssembly = false,
    zoom = 1, textZoom = 1 } = {}) {
    const { programs, product } = BROWSERS[name];
    const options = {
        browser: product,
        executablePath: onPath(programs),
        headless: true,
        timeout: PROTOCOL_TIMEOUT,
        protocolTimeout: PROTOCOL_TIMEOUT,
        defaultViewport: { width, height, deviceScaleFactor: scale },
    };
    if (product === "chrome") {
        options.args = ["--disable-gpu", "--no-first-run", "--disable-background-networking",
            "--disable-component-update", "--disable-sync", "--force-color-profile=srgb", "--hide-scrollbars",
            `--window-size=${Math.round(width * zoom)},${Math.round(height * zoom)}`];
        // Chromium's sandbox refuses to run as root.
        if (process.getuid?.() === 0) {
            options.args.push("--no-sandbox");
        }
        if (withoutWebAssembly) {
            options.args.push("--js-flags=--jitless");
        }
        if (zoom !== 1 || textZoom !== 1) {
            options.userDataDir = chromiumProfile(zoom, textZoom);
            options.defaultViewport = null;
        }
    } else {
        options.extraPrefsFirefox = { "layout.css.devPixelsPerPx": String(scale), ...FIREFOX_SCHEMES[scheme] };
        if (withoutWebAssembly) {
            options.extraPrefsFirefox["javascript.options.wasm"] = false;
        }
        if (zoom !== 1 || textZoom !== 1) {
            // No scale of the viewport's either: it would undo the zoom.
            Object.assign(options.extraPrefsFirefox, firefoxZoom(zoom, textZoom));
            delete options.extraPrefsFirefox["layout.css.devPixelsPerPx"];
            options.defaultViewport = { width, height };
        }
    }
    const browser = await puppeteer.launch(options);
    if (options.userDataDir) {
        browser.process()?.once("exit", () => rmSync(options.userDataDir, { recursive: true, force: true }));
    }
    return browser;
}

// The colour scheme of a Chromium page, changed while the page is open: light, dark, or the
// forced colours of a high-contrast theme. The emulation lasts as long as its session, which the
// page keeps.
const schemeSessions = new WeakMap();

export async function setScheme(page, scheme) {
    if (!schemeSessions.has(page)) {
        schemeSessions.set(page, await page.createCDPSession());
    }
    await schemeSessions.get(page).send("Emulation.setEmulatedMedia", {
        features: [
            { name: "prefers-color-scheme", value: scheme === "dark" ? "dark" : "light" },
            { name: "forced-colors", value: scheme === "forced" ? "active" : "none" },
        ],
    });
    // The page hears of the change when it next renders: two frames on, it has.
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// Injected before the page's own scripts, and so no part of the page: the page's clock stands
// still at a tick the test chooses.
const TEST_HOOKS = () => {
    let tick = 0;
    Date.now = () => tick;
    window.testPinTick = (value) => {
        tick = value;
    };
};

const interactive = () => performance.getEntriesByName("interactive").length > 0;

// Opens the page in a new tab of the browser, once its core is ready (or once ready() holds in
// the page); what the page asked for and the errors it showed meanwhile are kept in
// page.testRequests and page.testErrors. The hooks, a function, run in the page before its own
// scripts, after the test's.
export async function openPage(browser, url, { ready = interactive, hooks = null } = {}) {
    const page = await browser.newPage();
    page.setDefaultTimeout(PROTOCOL_TIMEOUT);
    page.testRequests = [];
    page.testErrors = [];
    page.on("request", (request) => {
        if (request.url() !== url) {
            page.testRequests.push(request.url());
        }
    });
    page.on("console", (message) => {
        if (message.type() === "error") {
            page.testErrors.push(message.text());
        }
    });
    page.on("pageerror", (error) => page.testErrors.push(String(error)));
    await page.evaluateOnNewDocument(TEST_HOOKS);
    if (hooks) {
        await page.evaluateOnNewDocument(hooks);
    }
    await page.goto(url, { waitUntil: "load" });
    await page.waitForFunction(ready);
    return page;
}
