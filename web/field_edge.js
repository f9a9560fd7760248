"use strict";
// Shows where the field ends where the window is nearly as light as the field, by the rule of
// every edition, which the core holds (frontend/field_edge.h): a frame as thick as one field
// pixel, in the window's text colour kept readable on the window, just outside the canvas, which
// is the field's square of blocks (field_scale.js). It is an outline, which takes no room in the
// layout, so the field's pixels stay where they are. It shows once the field does (fieldShown),
// and follows changes of the colour scheme.
function showFieldEdge(core, canvas) {
    let shown = false;
    // The window behind the canvas: the first opaque background around it.
    const windowOf = (element) => {
        for (let e = element.parentElement; e; e = e.parentElement) {
            if (cssChannels(getComputedStyle(e).backgroundColor).alpha === 1) {
                return e;
            }
        }
        return document.documentElement;
    };

    function apply() {
        const window_ = windowOf(canvas);
        const packed = (colour) => packedRgb(cssChannels(colour).rgb);
        const background = packed(getComputedStyle(window_).backgroundColor);
        if (!shown || !core._fieldNeedsEdge(background)) {
            canvas.style.outline = "";
            return;
        }
        const colour = core._fieldEdgeColour(background, packed(getComputedStyle(window_).color));
        // As thick as a field pixel's block of device pixels, which field_scale.js keeps.
        canvas.style.outline = `var(--field-block) solid ${cssColour(colour)}`;
    }

    for (const query of ["(prefers-color-scheme: dark)", "(forced-colors: active)", "(prefers-contrast: more)"]) {
        matchMedia(query).addEventListener("change", apply);
    }
    return {
        fieldShown() {
            if (!shown) {
                shown = true;
                apply();
            }
        },
    };
}
