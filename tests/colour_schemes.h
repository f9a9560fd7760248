#pragma once

// The table of colour schemes that every edition's tests show the window in (colour_schemes.txt):
// read by the tests of each edition, so that each checks the same schemes against the same
// expectations.

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

struct ColourScheme {
    std::string edition;
    std::string name;
    bool edge = false;
    // How the scheme is set up, name to value, as the edition's test reads it.
    std::map<std::string, std::string> setUp;
};

// The rows of the edition given, in the table's order; none if the file cannot be read.
// Throws on a row that is not written as the table says.
inline std::vector<ColourScheme> colourSchemes(const std::string& path, const std::string& edition)
{
    std::vector<ColourScheme> schemes;
    std::ifstream file(path);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream words(line);
        ColourScheme scheme;
        std::string edge;
        if (!(words >> scheme.edition) || scheme.edition.front() == '#' || scheme.edition != edition) {
            continue;
        }
        words >> scheme.name >> edge;
        if (edge != "yes" && edge != "no") {
            throw std::runtime_error("a colour scheme's row without yes or no for its edge: " + line);
        }
        scheme.edge = edge == "yes";
        for (std::string word; words >> word;) {
            const std::size_t equals = word.find('=');
            scheme.setUp[word.substr(0, equals)] = equals == std::string::npos ? "" : word.substr(equals + 1);
        }
        schemes.push_back(scheme);
    }
    return schemes;
}

// A colour written #rrggbb, as 0xrrggbb.
inline unsigned long colourValue(const std::string& written)
{
    return std::stoul(written.substr(1), nullptr, 16);
}
