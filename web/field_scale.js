"use strict";
// The field on a scaled screen. At a device scale s (device pixels per CSS pixel) the field's box
// is 200 by 200 CSS pixels, 200s device pixels, which at a fractional s is no whole number of
// blocks, and the browser blends the field's edges into the window. So each field pixel is shown
// as one whole block of n by n device pixels, and the n*200 square sits on whole device pixels,
// centred in the box, by the rule of every edition, which the core holds
// (frontend/field_geometry.h); the rest of the box shows the window. The box keeps its place in
// the layout; the canvas is only sized to the square and moved by its margins, which may take it
// a device pixel or two past the box, whole, at a scale just below a whole number.
// Started once the core is ready; until then the field shows nothing.
function fitFieldToScale(core, canvas) {
    const field = canvas.width;
    // The box's side in CSS pixels, as the layout gives the canvas.
    const boxSize = canvas.getBoundingClientRect().width;

    // What the last fit was for: the scale and the box's corner.
    let fitted = "";

    function fit() {
        const scale = window.devicePixelRatio || 1;
        const block = core._fieldBlock(scale);
        const style = canvas.style;
        // The box's corner is the canvas's, less the margins that moved the canvas off it (the
        // canvas's size moves no corner of the box), in the browser's 1/64 device pixels: a
        // margin is written 1/256 device pixel long, and laid out as meant.
        const shown = canvas.getBoundingClientRect();
        const fine = (length) => Math.round(length * scale * 64) / 64 / scale;
        const box = { left: fine(shown.left + window.scrollX - (parseFloat(style.marginLeft) || 0)),
                      top: fine(shown.top + window.scrollY - (parseFloat(style.marginTop) || 0)) };
        const key = `${scale} ${box.left} ${box.top}`;
        if (key === fitted) {
            return;
        }
        fitted = key;
        const inset = core._fieldOrigin(Math.round(boxSize * scale), block);
        // Lengths in device pixels from the page's corner, which lies on a device pixel.
        // Browsers lay out in fractions of a pixel (Chromium in 1/64 device pixels) and cut off
        // what is finer: a length of 1/256 more gives them the very length meant.
        const css = (devicePixels) => `${(devicePixels + 1 / 256) / scale}px`;
        const offset = (start) => {
            const at = Math.round(start * scale * 64) / 64;
            return css(Math.round(at) + inset - at);
        };
        style.marginLeft = offset(box.left);
        style.marginTop = offset(box.top);
        style.width = style.height = css(block * field);
    }

    // The scale changes with the browser's zoom and when the window moves to another screen.
    function watchScale() {
        window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
            fit();
            watchScale();
        }, { once: true });
    }

    fit();
    watchScale();
    // A change of layout (a narrow window lays the controls out in a column) moves the box.
    window.addEventListener("resize", fit);
    // Some changes come with no event: Chromium's device-metrics emulation changes the scale
    // unannounced, and a text-only zoom moves the box. A look twice a second finds them; it
    // changes nothing while nothing has changed.
    setInterval(fit, 500);
}
