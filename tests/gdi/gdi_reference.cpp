#include "gdi_reference.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace gdi {

namespace {

constexpr std::size_t pixelCount = std::size_t{exercise::Field::Width} * exercise::Field::Height;

int edge(std::int64_t value)
{
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        throw std::invalid_argument("GDI takes 32-bit box edges");
    }
    return static_cast<int>(value);
}

void write(std::ostream& out, const Drawing& drawing)
{
    const auto colour = [](exercise::Colour c) {
        return std::to_string(c.red) + ' ' + std::to_string(c.green) + ' ' + std::to_string(c.blue);
    };
    out << "pen " << colour(drawing.pen) << '\n'
        << "brush " << colour(drawing.brush) << (drawing.style == exercise::bsSolid ? " solid\n" : " null\n");
    switch (drawing.operation) {
    case Operation::FillRect:
        out << "fill";
        break;
    case Operation::Rectangle:
        out << "rect";
        break;
    case Operation::Ellipse:
        out << "ellipse";
        break;
    }
    const exercise::Rect& b = drawing.box;
    out << ' ' << edge(b.left) << ' ' << edge(b.top) << ' ' << edge(b.right) << ' ' << edge(b.bottom) << '\n';
}

std::uint32_t readWord(std::FILE* in)
{
    unsigned char bytes[4];
    if (std::fread(bytes, 1, sizeof bytes, in) != sizeof bytes) {
        throw std::runtime_error("the GDI probe's output ended early");
    }
    return bytes[0] | (std::uint32_t{bytes[1]} << 8) | (std::uint32_t{bytes[2]} << 16)
        | (std::uint32_t{bytes[3]} << 24);
}

// One dump: runs of equal 0x00RRGGBB pixels.
Raster readRaster(std::FILE* in)
{
    Raster raster(pixelCount * exercise::Field::BytesPerPixel);
    std::uint8_t* p = raster.data();
    std::size_t pixels = 0;
    const std::uint32_t runs = readWord(in);
    for (std::uint32_t i = 0; i < runs; ++i) {
        const std::uint32_t length = readWord(in);
        const std::uint32_t colour = readWord(in);
        if (length > pixelCount - pixels) {
            throw std::runtime_error("the GDI probe wrote too many pixels");
        }
        pixels += length;
        for (std::uint32_t k = 0; k < length; ++k, p += exercise::Field::BytesPerPixel) {
            p[0] = static_cast<std::uint8_t>(colour >> 16);
            p[1] = static_cast<std::uint8_t>(colour >> 8);
            p[2] = static_cast<std::uint8_t>(colour);
        }
    }
    if (pixels != pixelCount) {
        throw std::runtime_error("the GDI probe wrote too few pixels");
    }
    return raster;
}

} // namespace

std::vector<Raster> drawWithGdi(const std::vector<Picture>& pictures)
{
    const std::filesystem::path input
        = std::filesystem::temp_directory_path() / ("gdi_probe_input_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(input);
        for (const Picture& picture : pictures) {
            out << "clear\n";
            for (const Drawing& drawing : picture) {
                write(out, drawing);
            }
            out << "dump\n";
        }
        if (!out) {
            throw std::runtime_error("cannot write the GDI probe's input");
        }
    }
    // Wine's server outlives the probe by a few seconds and inherits its error output: writing that
    // to a file keeps the server from holding the test's own output open, for which CTest waits.
    const std::filesystem::path errors = input.string() + ".err";
    const std::string command = "'" PROJECT1_WINE "' '" PROJECT1_GDI_PROBE "' < '" + input.string() + "' 2> '"
        + errors.string() + "'";
    std::FILE* output = ::popen(command.c_str(), "r");
    if (output == nullptr) {
        std::filesystem::remove(input);
        throw std::runtime_error("cannot start the GDI probe");
    }
    std::vector<Raster> rasters;
    rasters.reserve(pictures.size());
    try {
        for (std::size_t i = 0; i < pictures.size(); ++i) {
            rasters.push_back(readRaster(output));
        }
    } catch (...) {
        ::pclose(output);
        std::filesystem::remove(input);
        std::filesystem::remove(errors);
        throw;
    }
    const int status = ::pclose(output);
    std::filesystem::remove(input);
    std::ifstream errorText(errors);
    const std::string said((std::istreambuf_iterator<char>(errorText)), std::istreambuf_iterator<char>());
    std::filesystem::remove(errors);
    if (status != 0) {
        throw std::runtime_error("the GDI probe failed: status " + std::to_string(status) + ": " + said);
    }
    return rasters;
}

exercise::Field drawWithField(const Picture& picture)
{
    exercise::Field field;
    field.FillRect(exercise::Rect{});
    for (const Drawing& drawing : picture) {
        field.Pen.Color = drawing.pen;
        field.Brush.Color = drawing.brush;
        field.Brush.Style = drawing.style;
        const exercise::Rect& b = drawing.box;
        switch (drawing.operation) {
        case Operation::FillRect:
            field.FillRect(b);
            break;
        case Operation::Rectangle:
            field.Rectangle(b.left, b.top, b.right, b.bottom);
            break;
        case Operation::Ellipse:
            field.Ellipse(b.left, b.top, b.right, b.bottom);
            break;
        }
    }
    return field;
}

} // namespace gdi
