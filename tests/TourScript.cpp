/*
 * Builds one driver script from the tour's text files, read in path order, with a newline put back
 * after each kept line.
 */
#include "TourScript.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

std::string tourScript() {
    std::vector<std::filesystem::path> parts;
    for (const auto& entry : std::filesystem::directory_iterator(MAKEOVER_SOURCE_DIR "/scripts/tour")) {
        if (entry.path().extension() == ".txt") parts.push_back(entry.path());
    }
    // Directory iteration has no set order. Paths compare as text, so "10" sorts before "2".
    std::sort(parts.begin(), parts.end());
    std::string script;
    for (const auto& part : parts) {
        std::ifstream in(part);
        for (std::string line; std::getline(in, line);) {
            // Screenshots are for people; they change nothing a test looks at.
            if (!line.starts_with("shot ")) script += line + "\n";
        }
    }
    return script;
}
