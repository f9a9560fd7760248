"use strict";
// Keeps each read-out's text readable on its background by the one colour rule of every edition,
// which the core holds: applied to the colours that the browser's scheme gives the label, at
// load and whenever the scheme changes. Colours that already pass are left alone, and so are
// forced colours wherever the browser forces them readable itself.
function keepReadOutsReadable(core, labels) {
    const over = (top, alpha, bottom) => top.map((channel, i) => Math.round(channel * alpha + bottom[i] * (1 - alpha)));
    // The background as seen: translucent ones over those behind them, down to an opaque one.
    const seenBackground = (element) => {
        const layers = [];
        for (let e = element; e; e = e.parentElement) {
            const layer = cssChannels(getComputedStyle(e).backgroundColor);
            layers.push(layer);
            if (layer.alpha === 1) {
                break;
            }
        }
        return layers.reduceRight((seen, layer) => over(layer.rgb, layer.alpha, seen), [255, 255, 255]);
    };

    function apply() {
        for (const label of labels) {
            // The scheme's own colours, not those set for the scheme before.
            label.style.color = "";
            label.style.backgroundColor = "";
            const back = seenBackground(label);
            const text = cssChannels(getComputedStyle(label).color);
            const seenText = packedRgb(over(text.rgb, text.alpha, back));
            const readable = core._readableReadOutText(packedRgb(back), seenText) >>> 0;
            if (readable !== seenText) {
                // The background is pinned as it was seen: a scheme may derive it from the text's
                // colour (Firefox's dark highlighted text).
                label.style.backgroundColor = cssColour(packedRgb(back));
                label.style.color = cssColour(readable);
            }
        }
    }

    apply();
    for (const query of ["(prefers-color-scheme: dark)", "(forced-colors: active)", "(prefers-contrast: more)"]) {
        matchMedia(query).addEventListener("change", apply);
    }
}
