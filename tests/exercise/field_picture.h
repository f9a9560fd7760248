#pragma once

#include "exercise/field.h"

#include <string>
#include <vector>

// A part of the field as rows of letters, so that expected drawings can be written by hand:
// '.' white, 'R' red, 'K' black, '?' any other colour.
inline std::vector<std::string> picture(const exercise::Field& field, int left, int top, int right,
                                        int bottom)
{
    std::vector<std::string> rows;
    for (int y = top; y < bottom; ++y) {
        std::string row;
        for (int x = left; x < right; ++x) {
            const exercise::Colour c = field.pixel(x, y);
            row += c == exercise::clWhite ? '.'
                : c == exercise::clRed    ? 'R'
                : c == exercise::clBlack  ? 'K'
                                          : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

// Every pixel of the field that is not white.
inline int countNonWhite(const exercise::Field& field)
{
    int count = 0;
    for (int y = 0; y < exercise::Field::Height; ++y) {
        for (int x = 0; x < exercise::Field::Width; ++x) {
            count += field.pixel(x, y) == exercise::clWhite ? 0 : 1;
        }
    }
    return count;
}
