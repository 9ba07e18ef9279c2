// The picture table: one line per picture (or numbered run of pictures).
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace artgen {

struct Picture {
    std::string name;  // file name, numbered runs already expanded
    int index = 0;     // the number put into the name; 0 for single pictures
    int width = 0, height = 0;
    bool placed = false;  // drawn in design coordinates around (x, y)
    double x = 0, y = 0;
    std::string kind;  // which painter draws it
    std::string description;
};

struct ManifestError {
    int line;
    std::string message;
};

// Columns (tab separated): name, first, last, width, height, x, y, kind,
// description. A name with "%d" is repeated for first..last; "-" in first
// and last means a single picture; "-" in x and y means an unplaced picture
// drawn around its own centre.
std::vector<Picture> parseManifest(std::istream& in, std::optional<ManifestError>& error);

}  // namespace artgen
