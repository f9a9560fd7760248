"use strict";
// The field on a scaled screen and in zoomed text. The field's box is the layout's 200 by 200,
// scaled as the window's other controls are: by the device scale (device pixels per CSS pixel,
// which the browser's zoom and the screen set) and by the text's size (the layout is in units of
// the text, so that the controls grow with their captions). At a scale s (device pixels per layout
// pixel) the box is 200s device pixels, which at a fractional s is no whole number of blocks, and
// the browser would blend the field's edges into the window. So each field pixel is shown as one
// whole block of n by n device pixels, and the n*200 square sits on whole device pixels, centred
// in the box, by the rule of every edition, which the core holds (frontend/field_geometry.h); the
// rest of the box shows the window. The box keeps its place in the layout; the canvas is only
// sized to the square and moved onto whole device pixels by its margins (and a translation where
// margins cannot), which may take it a device pixel or two past the box, whole, at a scale just
// below a whole number. The block's side is the custom property --field-block, for the field's
// edge (field_edge.js). Started once the core is ready; until then the field shows nothing.
function fitFieldToScale(core, canvas) {
    const field = canvas.width;
    const style = canvas.style;
    // The box's side as the layout writes it, in units of the text.
    const layoutSide = style.width;

    // What the last fit was for, and what it left: the scale, the text's size and where the
    // canvas is shown. While these stay, the box has not moved.
    let fitted = "";
    let shown = "";
    const whereShown = () => {
        const r = canvas.getBoundingClientRect();
        return `${window.devicePixelRatio} ${getComputedStyle(canvas).fontSize} ${r.left + window.scrollX} ${r.top + window.scrollY}`;
    };

    // The box where the layout puts it, in CSS pixels from the page's corner: the canvas as the
    // layout has it, neither sized nor moved.
    function box() {
        const was = style.cssText;
        style.width = style.height = layoutSide;
        style.margin = "0px";
        style.transform = "none";
        const r = canvas.getBoundingClientRect();
        style.cssText = was;
        return { left: r.left + window.scrollX, top: r.top + window.scrollY, side: r.width };
    }

    function fit() {
        if (whereShown() === shown) {
            return;
        }
        const ratio = window.devicePixelRatio || 1;
        const { left, top, side } = box();
        const key = `${ratio} ${left} ${top} ${side}`;
        if (key === fitted) {
            shown = whereShown();
            return;
        }
        fitted = key;
        // Device pixels per layout pixel: the field's box is as many layout pixels as the field.
        const block = core._fieldBlock(ratio * side / field);
        const inset = core._fieldOrigin(Math.round(side * ratio), block);
        // Lengths in device pixels, from the page's corner, which lies on a device pixel.
        // Browsers lay out in fractions of a pixel and cut off what is finer, toward 0: a length
        // 1/256 longer gives them the very length meant.
        const css = (devicePixels) => `${(devicePixels + Math.sign(devicePixels) / 256) / ratio}px`;
        // The box's corner in device pixels, as the browser lays it out (Chromium in 1/64).
        const at = (length) => Math.round(length * ratio * 64) / 64;
        const square = { left: Math.round(at(left)) + inset, top: Math.round(at(top)) + inset };
        style.width = style.height = css(block * field);
        style.transform = "none";
        style.marginLeft = css(square.left - at(left));
        style.marginTop = css(square.top - at(top));
        // A browser that lays out in fractions of a device pixel (Chromium in 1/64) places the
        // canvas there exactly, and paints it so. Chromium emulating a device scale lays out in
        // fractions of a CSS pixel instead, and paints what has no transform at a whole CSS pixel,
        // where it blends: there the canvas sits on a whole CSS pixel, and a translation, which
        // is painted where it says, carries it the rest.
        const placed = canvas.getBoundingClientRect();
        const [x, y] = [placed.left + window.scrollX, placed.top + window.scrollY];
        if (Math.abs(x * ratio - square.left) > 1 / 1024 || Math.abs(y * ratio - square.top) > 1 / 1024) {
            const [wholeLeft, wholeTop] = [Math.round(left), Math.round(top)];
            style.marginLeft = `${wholeLeft - left}px`;
            style.marginTop = `${wholeTop - top}px`;
            style.transform = `translate(${square.left / ratio - wholeLeft}px, ${square.top / ratio - wholeTop}px)`;
        }
        style.setProperty("--field-block", css(block));
        shown = whereShown();
    }

    // Where the field's box moves or the scale changes: the browser's zoom and a move to another
    // screen change the scale, a narrow window lays the controls out in a column, and a change of
    // the text's size (the reader's font size or text-only zoom) grows the window.
    function watchScale() {
        window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
            fit();
            watchScale();
        }, { once: true });
    }
    fit();
    watchScale();
    window.addEventListener("resize", fit);
    // The window's size follows its text.
    new ResizeObserver(fit).observe(canvas.closest(".window"));
    // Some changes come with no event: Chromium's device-metrics emulation changes the scale
    // unannounced, to a resolution query, a resize observer of device pixels and a resize alike.
    // A look twice a second finds them; it changes nothing while nothing has changed.
    setInterval(fit, 500);
}
