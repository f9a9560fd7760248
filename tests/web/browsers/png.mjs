// Reads the pixels of an 8-bit, non-interlaced RGB or RGBA PNG, such as the browsers' screenshots.
import { inflateSync } from "node:zlib";

function paeth(a, b, c) {
    const p = a + b - c;
    const [pa, pb, pc] = [Math.abs(p - a), Math.abs(p - b), Math.abs(p - c)];
    if (pa <= pb && pa <= pc) {
        return a;
    }
    return pb <= pc ? b : c;
}

// Returns { width, height, pixel(x, y) -> [r, g, b] }.
export function readPng(data) {
    if (data.subarray(0, 8).toString("latin1") !== "\x89PNG\r\n\x1a\n") {
        throw new Error("not a PNG");
    }
    let width = 0;
    let height = 0;
    let channels = 0;
    const compressed = [];
    for (let at = 8; at < data.length;) {
        const length = data.readUInt32BE(at);
        const kind = data.subarray(at + 4, at + 8).toString("latin1");
        const body = data.subarray(at + 8, at + 8 + length);
        at += 12 + length;
        if (kind === "IHDR") {
            width = body.readUInt32BE(0);
            height = body.readUInt32BE(4);
            const [depth, colour, interlace] = [body[8], body[9], body[12]];
            if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace) {
                throw new Error(`unsupported PNG: depth ${depth}, colour type ${colour}, interlace ${interlace}`);
            }
            channels = colour === 2 ? 3 : 4;
        } else if (kind === "IDAT") {
            compressed.push(body);
        }
    }
    const raw = inflateSync(Buffer.concat(compressed));
    const stride = width * channels;
    const pixels = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
        const filter = raw[y * (stride + 1)];
        const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let i = 0; i < stride; ++i) {
            const a = i >= channels ? pixels[y * stride + i - channels] : 0;
            const b = y > 0 ? pixels[(y - 1) * stride + i] : 0;
            const c = y > 0 && i >= channels ? pixels[(y - 1) * stride + i - channels] : 0;
            const predicted = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
            pixels[y * stride + i] = (line[i] + predicted) & 0xff;
        }
    }
    const pixel = (x, y) => [...pixels.subarray((y * width + x) * channels, (y * width + x) * channels + 3)];
    return { width, height, pixel };
}
