#include "draw_icon.h"

#include <algorithm>
#include <cmath>

namespace icon {

namespace {

// The design is laid out on a 256-unit grid; each shape is given by its signed distance in
// those units, negative inside, which gives its edge a coverage of one pixel's width.
constexpr double grid = 256;

struct Point {
    double x;
    double y;
};

struct Colour {
    double red;
    double green;
    double blue;
};

// A premultiplied pixel in the range 0 to 1.
struct Pixel {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 0;

    void paint(const Colour& colour, double coverage)
    {
        red = colour.red * coverage + red * (1 - coverage);
        green = colour.green * coverage + green * (1 - coverage);
        blue = colour.blue * coverage + blue * (1 - coverage);
        alpha = coverage + alpha * (1 - coverage);
    }
};

constexpr Colour white{1, 1, 1};
constexpr Colour black{0, 0, 0};
constexpr Colour red{1, 0, 0};
constexpr Colour frameGrey{0x4a / 255.0, 0x52 / 255.0, 0x5e / 255.0};
constexpr Colour darkRed{0x9e / 255.0, 0, 0};

double length(double x, double y)
{
    return std::hypot(x, y);
}

// A box centred on c with the given half side, its corners rounded by radius.
double roundedBox(Point p, Point c, double half, double radius)
{
    const double qx = std::abs(p.x - c.x) - (half - radius);
    const double qy = std::abs(p.y - c.y) - (half - radius);
    return length(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - radius;
}

double segment(Point p, Point a, Point b)
{
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return length(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A line of the given width along the outline of a shape.
double stroke(double distance, double width)
{
    return std::abs(distance) - width / 2;
}

class Canvas {
public:
    explicit Canvas(int size)
        : pixelWidth_(grid / size)
    {
    }

    // Paints the colour where the distance is negative, with one pixel's width of edge.
    void paint(Pixel& pixel, const Colour& colour, double distance) const
    {
        const double coverage = std::clamp(0.5 - distance / pixelWidth_, 0.0, 1.0);
        if (coverage > 0) {
            pixel.paint(colour, coverage);
        }
    }

    [[nodiscard]] double pixelWidth() const { return pixelWidth_; }

private:
    double pixelWidth_;
};

Pixel drawAt(const Canvas& canvas, Point p)
{
    constexpr Point centre{128, 128};
    Pixel pixel;

    // The field: a white tile with a grey frame.
    const double tile = roundedBox(p, centre, 118, 30);
    canvas.paint(pixel, white, tile);
    canvas.paint(pixel, frameGrey, stroke(tile, 12));

    // The target square, its corners mitred.
    canvas.paint(pixel, black, std::max(roundedBox(p, centre, 46, 0), -roundedBox(p, centre, 34, 0)));

    // The track up from the bottom and across to the object, with round ends and bend.
    const double track = std::min(segment(p, {50, 206}, {50, 128}), segment(p, {50, 128}, {128, 128}));
    canvas.paint(pixel, red, track - 9);

    // The object: a red disc with a dark red rim.
    const double disc = length(p.x - centre.x, p.y - centre.y) - 22;
    canvas.paint(pixel, red, disc);
    canvas.paint(pixel, darkRed, stroke(disc, 6));
    return pixel;
}

std::uint32_t channel(double value, int shift)
{
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)) << shift;
}

} // namespace

std::vector<std::uint32_t> drawIcon(int size)
{
    const Canvas canvas(size);
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const Point centre{(column + 0.5) * canvas.pixelWidth(), (row + 0.5) * canvas.pixelWidth()};
            const Pixel pixel = drawAt(canvas, centre);
            pixels.push_back(channel(pixel.alpha, 24) | channel(pixel.red, 16) | channel(pixel.green, 8)
                             | channel(pixel.blue, 0));
        }
    }
    return pixels;
}

} // namespace icon
