// The field on a screenshot of the page: every device pixel of the field's box, and one around
// it, must be one of the field's own colours or the window's; an edge that blends with the window,
// or a field pixel resampled, shows neither.
import assert from "node:assert/strict";
import { readPng } from "./png.mjs";

const hex = (rgb) => `#${rgb.map((c) => c.toString(16).padStart(2, "0")).join("")}`;

// The colours of the field's box and the ring around it that are neither; each with the first
// device pixel, "x,y", that shows it. Empty where the field is crisp.
export async function strayFieldColours(page) {
    // The field and the ring around it in sight, should a tall page have scrolled them off.
    await page.evaluate(() => new Promise((done) => {
        document.getElementById("Image1").scrollIntoView({ block: "center", inline: "center" });
        requestAnimationFrame(() => requestAnimationFrame(done));
    }));
    const shown = await page.evaluate(() => {
        const canvas = document.getElementById("Image1");
        const r = canvas.getBoundingClientRect();
        const rgba = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
        const palette = new Set();
        for (let i = 0; i < rgba.length; i += 4) {
            palette.add((rgba[i] << 16) | (rgba[i + 1] << 8) | rgba[i + 2]);
        }
        const around = getComputedStyle(canvas.closest(".window")).backgroundColor;
        return { scale: devicePixelRatio, box: [r.left, r.top, r.width, r.height], palette: [...palette], around,
                 viewport: [innerWidth, innerHeight] };
    });
    const png = readPng(Buffer.from(await page.screenshot({ encoding: "binary" })));
    assert.ok(Math.abs(png.width - shown.viewport[0] * shown.scale) < 1, `the screenshot, ${png.width} pixels wide, is not in device pixels`);
    const allowed = new Set(shown.palette.map((packed) => hex([packed >> 16, (packed >> 8) & 255, packed & 255])));
    allowed.add(hex(shown.around.match(/\d+/g).slice(0, 3).map(Number)));
    const [left, top, w, h] = shown.box.map((length) => length * shown.scale);
    const stray = new Map();
    for (let y = Math.floor(top) - 1; y <= Math.ceil(top + h); ++y) {
        for (let x = Math.floor(left) - 1; x <= Math.ceil(left + w); ++x) {
            const colour = hex(png.pixel(x, y).slice(0, 3));
            if (!allowed.has(colour)) {
                stray.set(colour, (stray.get(colour) ?? `${x},${y}`));
            }
        }
    }
    return { stray: [...stray.entries()], allowed: [...allowed] };
}
