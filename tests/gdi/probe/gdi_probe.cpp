// Draws with Windows GDI what it reads from standard input and writes the pixels to standard
// output, so that tests can compare the field with GDI itself. One command a line:
//
//     pen R G B                    the 1-pixel solid pen's colour
//     brush R G B solid|null       the brush of Rectangle and Ellipse
//     fill|rect|ellipse L T R B    FillRect (with a solid brush of the brush colour), Rectangle, Ellipse
//     clear                        every pixel white
//     dump                         writes the raster
//
// A dump is binary, little-endian 32-bit words: the number of runs, then for each run its length and
// its colour as 0x00RRGGBB, row by row from the top. The raster is a 200 by 200 32-bit DIB section.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <vector>

namespace {

constexpr int Size = 200;

// DIB pixels are 0x00RRGGBB already.
void dump(const std::uint32_t* bits)
{
    std::vector<std::uint32_t> out;
    out.push_back(0); // the number of runs, filled in below
    const std::uint32_t* end = bits + Size * Size;
    for (const std::uint32_t* p = bits; p != end;) {
        const std::uint32_t colour = *p;
        const std::uint32_t* q = p;
        while (q != end && *q == colour) {
            ++q;
        }
        out.push_back(static_cast<std::uint32_t>(q - p));
        out.push_back(colour & 0xFFFFFFU);
        p = q;
    }
    out[0] = static_cast<std::uint32_t>((out.size() - 1) / 2);
    std::fwrite(out.data(), sizeof out[0], out.size(), stdout);
}

} // namespace

int main()
{
    _setmode(_fileno(stdout), _O_BINARY);

    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = Size;
    info.bmiHeader.biHeight = -Size; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* raw = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &raw, nullptr, 0);
    HDC dc = CreateCompatibleDC(nullptr);
    if (bitmap == nullptr || dc == nullptr) {
        std::fputs("gdi_probe: no DIB section\n", stderr);
        return 1;
    }
    SelectObject(dc, bitmap);
    auto* bits = static_cast<std::uint32_t*>(raw);
    std::memset(bits, 0xFF, sizeof(std::uint32_t) * Size * Size);

    HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
    SelectObject(dc, pen);
    SelectObject(dc, brush);

    char line[256];
    while (std::fgets(line, sizeof line, stdin) != nullptr) {
        char word[16] = {};
        char style[16] = {};
        int a = 0, b = 0, c = 0, d = 0;
        if (std::sscanf(line, "%15s", word) != 1) {
            continue;
        }
        if (std::strcmp(word, "pen") == 0 && std::sscanf(line, "%*s %d %d %d", &a, &b, &c) == 3) {
            HPEN next = CreatePen(PS_SOLID, 1, RGB(a, b, c));
            SelectObject(dc, next);
            DeleteObject(pen);
            pen = next;
        } else if (std::strcmp(word, "brush") == 0
                   && std::sscanf(line, "%*s %d %d %d %15s", &a, &b, &c, style) == 4) {
            HBRUSH next = CreateSolidBrush(RGB(a, b, c));
            // The solid brush is kept for FillRect, which takes its brush directly.
            const bool null = std::strcmp(style, "null") == 0;
            SelectObject(dc, null ? GetStockObject(NULL_BRUSH) : next);
            DeleteObject(brush);
            brush = next;
        } else if (std::strcmp(word, "clear") == 0) {
            GdiFlush();
            std::memset(bits, 0xFF, sizeof(std::uint32_t) * Size * Size);
        } else if (std::strcmp(word, "dump") == 0) {
            GdiFlush();
            dump(bits);
        } else if (std::sscanf(line, "%*s %d %d %d %d", &a, &b, &c, &d) == 4) {
            if (std::strcmp(word, "fill") == 0) {
                const RECT box{a, b, c, d};
                FillRect(dc, &box, brush);
            } else if (std::strcmp(word, "rect") == 0) {
                Rectangle(dc, a, b, c, d);
            } else if (std::strcmp(word, "ellipse") == 0) {
                Ellipse(dc, a, b, c, d);
            } else {
                std::fprintf(stderr, "gdi_probe: unknown command %s", line);
                return 2;
            }
        } else {
            std::fprintf(stderr, "gdi_probe: unknown command %s", line);
            return 2;
        }
    }
    std::fflush(stdout);
    return 0;
}
