"use strict";
// Colours as the browser's computed styles give them and as the core takes them, for the scripts
// that hand the scheme's colours to the core (read_out_colours.js, field_edge.js).

// "rgb(r, g, b)" or "rgba(r, g, b, a)": its channels and its opacity.
function cssChannels(colour) {
    const [r = 0, g = 0, b = 0, a = 1] = (colour.match(/[\d.]+/g) ?? []).map(Number);
    return { rgb: [r, g, b], alpha: a };
}

// As the core takes colours: 0xRRGGBB (frontend/packed_rgb.h).
function packedRgb([r, g, b]) {
    return (r << 16) | (g << 8) | b;
}

// A colour of the core's as CSS writes it.
function cssColour(packed) {
    return `#${(packed >>> 0).toString(16).padStart(6, "0")}`;
}
