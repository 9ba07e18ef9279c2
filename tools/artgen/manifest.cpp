/*
 * Turns the tab-separated picture table into a flat list of Picture records, reading line by line.
 * Each line is split into cells, its numbers are checked strictly, and a numbered run is expanded
 * into one record per number. The first bad line ends the parse: the error is set with its line
 * number and an empty list comes back, so callers must test the error and not the list.
 */
#include "manifest.hpp"

#include <charconv>
#include <sstream>

namespace artgen {

namespace {

std::vector<std::string> splitTabs(const std::string& line)
{
    std::vector<std::string> out;
    std::string cell;
    std::istringstream s(line);
    // A trailing tab adds no empty cell: "a\tb\t" gives two cells. A line with an empty
    // description therefore has eight columns and is rejected.
    while (std::getline(s, cell, '\t'))
        out.push_back(cell);
    return out;
}

bool toInt(const std::string& s, int& v)
{
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole cell must be used up, so "12px" and an empty cell both fail.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

bool toDouble(const std::string& s, double& v)
{
    // Goes through toInt, so positions must be whole numbers; "1.5" is refused.
    int i = 0;
    if (!toInt(s, i))
        return false;
    v = i;
    return true;
}

std::string numbered(const std::string& pattern, int n)
{
    // The pattern must contain "%d", which parseManifest checks first. Only the first one is
    // replaced: "a%d.png" with 3 gives "a3.png".
    const auto at = pattern.find("%d");
    return pattern.substr(0, at) + std::to_string(n) + pattern.substr(at + 2);
}

}  // namespace

std::vector<Picture> parseManifest(std::istream& in, std::optional<ManifestError>& error)
{
    std::vector<Picture> pictures;
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& msg) {
        error = ManifestError{lineNo, msg};
        return std::vector<Picture>{};
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#')
            continue;
        const auto c = splitTabs(line);
        if (c.size() != 9)
            return fail("expected 9 tab-separated columns, found " + std::to_string(c.size()));
        Picture p;
        p.kind = c[7];
        p.description = c[8];
        if (!toInt(c[3], p.width) || !toInt(c[4], p.height) || p.width <= 0 || p.height <= 0)
            return fail("bad size");
        if (c[5] != "-" || c[6] != "-") {
            if (!toDouble(c[5], p.x) || !toDouble(c[6], p.y))
                return fail("bad position");
            p.placed = true;
        }
        const bool run = c[0].find("%d") != std::string::npos;
        if (run != (c[1] != "-") || run != (c[2] != "-"))
            return fail("a numbered name needs first and last, a single one '-'");
        if (!run) {
            p.name = c[0];
            pictures.push_back(p);
            continue;
        }
        int first = 0, last = 0;
        if (!toInt(c[1], first) || !toInt(c[2], last) || last < first)
            return fail("bad number range");
        for (int n = first; n <= last; ++n) {
            Picture q = p;
            q.name = numbered(c[0], n);
            q.index = n;
            pictures.push_back(q);
        }
    }
    return pictures;
}

}  // namespace artgen
