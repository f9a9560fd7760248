// The read-outs' measure (tests/read_out_ink.h) and the front end's contrast rule, for the page's
// tests, which run in Python and JavaScript and so cannot call them. Each line of the input is a
// question; each line of the output answers it, colours written as six hexadecimal digits.
//
//     contrast RRGGBB RRGGBB          the two colours' contrast:                  4.830619
//     read-out RRGGBB [RRGGBB...]     a read-out's pixels: background, ink and    ffffff 000000 21.000000
//                                     their contrast

#include "read_out_ink.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

frontend::Rgb colourOf(const std::string& hex)
{
    std::size_t read = 0;
    if (hex.size() != 6 || std::isxdigit(static_cast<unsigned char>(hex[0])) == 0) {
        throw std::invalid_argument("not a colour: " + hex);
    }
    const unsigned long value = std::stoul(hex, &read, 16);
    if (read != hex.size()) {
        throw std::invalid_argument("not a colour: " + hex);
    }
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

std::string hexOf(const frontend::Rgb& colour)
{
    char text[7];
    std::snprintf(text, sizeof text, "%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

std::vector<frontend::Rgb> coloursOf(std::istringstream& words)
{
    std::vector<frontend::Rgb> colours;
    std::string word;
    while (words >> word) {
        colours.push_back(colourOf(word));
    }
    return colours;
}

} // namespace

int main()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string question;
        words >> question;
        try {
            const std::vector<frontend::Rgb> colours = coloursOf(words);
            if (question == "contrast" && colours.size() == 2) {
                std::printf("%.6f\n", frontend::contrastRatio(colours[0], colours[1]));
            } else if (question == "read-out" && !colours.empty()) {
                const ShownReadOut shown = shownReadOut(colours);
                std::printf("%s %s %.6f\n", hexOf(shown.background).c_str(), hexOf(shown.ink).c_str(),
                            shown.contrast);
            } else {
                std::fprintf(stderr, "not a question: %s\n", line.c_str());
                return 2;
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s: %s\n", line.c_str(), error.what());
            return 2;
        }
    }
    return 0;
}
