#pragma once

// The table of screen scales at which every edition's tests show the field (field_scales.txt),
// with where the field must show at each: read by the tests of each edition, so that each checks
// the same scales against the same expectations.

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

struct FieldScale {
    // As the table writes it, as a test passes it to a toolkit.
    std::string written;
    double scale = 1;
    int dpi = 96;
    // In device pixels: the field's box on each axis, a field pixel's block, and where the
    // square of blocks starts in the box on each axis.
    int box = 0;
    int block = 0;
    int origin = 0;
};

// The table's rows, in its order. Throws where the file cannot be read or a row is not written as
// the table says.
inline std::vector<FieldScale> fieldScales(const std::string& path)
{
    std::ifstream file(path);
    if (!file) {
        throw std::runtime_error("no table of field scales at " + path);
    }
    std::vector<FieldScale> scales;
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        FieldScale row;
        if (!(words >> row.written) || row.written.front() == '#') {
            continue;
        }
        if (!(words >> row.dpi >> row.box >> row.block >> row.origin)) {
            throw std::runtime_error("a field scale's row that is not scale, dpi, box, block, origin: "
                                     + line);
        }
        row.scale = std::stod(row.written);
        scales.push_back(row);
    }
    return scales;
}

// The table's row of a scale; throws where the table has none.
inline FieldScale fieldScaleOf(const std::string& path, double scale)
{
    for (const FieldScale& row : fieldScales(path)) {
        if (std::abs(row.scale - scale) < 1e-6) {
            return row;
        }
    }
    throw std::runtime_error("the table of field scales has no scale " + std::to_string(scale));
}

// The table's row of a Windows DPI; throws where the table has none.
inline FieldScale fieldScaleAtDpi(const std::string& path, int dpi)
{
    for (const FieldScale& row : fieldScales(path)) {
        if (row.dpi == dpi) {
            return row;
        }
    }
    throw std::runtime_error("the table of field scales has no " + std::to_string(dpi) + " DPI");
}
