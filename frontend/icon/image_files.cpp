#include "image_files.h"

#include <zlib.h>

#include <stdexcept>

namespace icon {

namespace {

void appendBigEndian32(Bytes& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

void appendLittleEndian(Bytes& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<unsigned char>(value >> (8 * i)));
    }
}

void appendChunk(Bytes& out, const char (&type)[5], const Bytes& data)
{
    appendBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    const auto start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The checksum covers the chunk's type and data.
    const uLong crc = crc32(crc32(0, nullptr, 0), out.data() + start, static_cast<uInt>(out.size() - start));
    appendBigEndian32(out, static_cast<std::uint32_t>(crc));
}

unsigned char straight(std::uint32_t premultiplied, std::uint32_t alpha)
{
    return static_cast<unsigned char>(alpha == 0 ? 0 : (premultiplied * 255 + alpha / 2) / alpha);
}

} // namespace

Bytes pngFile(const std::vector<std::uint32_t>& pixels, int size)
{
    const auto width = static_cast<std::size_t>(size);
    if (size < 1 || pixels.size() != width * width) {
        throw std::invalid_argument("pngFile: the pixels are not a square of that size");
    }
    // Each row starts with its filter type: none.
    Bytes rows;
    rows.reserve(width * (4 * width + 1));
    for (std::size_t row = 0; row < width; ++row) {
        rows.push_back(0);
        for (std::size_t column = 0; column < width; ++column) {
            const std::uint32_t pixel = pixels[row * width + column];
            const std::uint32_t alpha = pixel >> 24;
            rows.push_back(straight(pixel >> 16 & 0xff, alpha));
            rows.push_back(straight(pixel >> 8 & 0xff, alpha));
            rows.push_back(straight(pixel & 0xff, alpha));
            rows.push_back(static_cast<unsigned char>(alpha));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    Bytes packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()),
                  Z_BEST_COMPRESSION)
        != Z_OK) {
        throw std::runtime_error("pngFile: zlib could not compress the pixels");
    }
    packed.resize(packedSize);

    Bytes header;
    appendBigEndian32(header, static_cast<std::uint32_t>(size));
    appendBigEndian32(header, static_cast<std::uint32_t>(size));
    header.insert(header.end(),
                  {8, 6, 0, 0, 0}); // 8 bits a channel, RGBA, deflate, no filter choice, not interlaced

    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", packed);
    appendChunk(out, "IEND", {});
    return out;
}

Bytes icoFile(const std::vector<IconImage>& images)
{
    constexpr std::uint32_t headerSize = 6;
    constexpr std::uint32_t entrySize = 16;
    Bytes out;
    appendLittleEndian(out, 0, 2); // reserved
    appendLittleEndian(out, 1, 2); // an icon, not a cursor
    appendLittleEndian(out, static_cast<std::uint32_t>(images.size()), 2);
    auto offset = headerSize + entrySize * static_cast<std::uint32_t>(images.size());
    for (const auto& [size, png] : images) {
        const auto side = static_cast<unsigned char>(size >= 256 ? 0 : size); // 0 stands for 256
        out.insert(out.end(), {side, side, 0, 0}); // no palette; reserved
        appendLittleEndian(out, 1, 2); // colour planes
        appendLittleEndian(out, 32, 2); // bits per pixel
        appendLittleEndian(out, static_cast<std::uint32_t>(png.size()), 4);
        appendLittleEndian(out, offset, 4);
        offset += static_cast<std::uint32_t>(png.size());
    }
    for (const IconImage& image : images) {
        out.insert(out.end(), image.png.begin(), image.png.end());
    }
    return out;
}

Bytes rawPixels(const std::vector<std::uint32_t>& pixels)
{
    Bytes out;
    out.reserve(pixels.size() * 4);
    for (const std::uint32_t pixel : pixels) {
        appendLittleEndian(out, pixel, 4);
    }
    return out;
}

} // namespace icon
