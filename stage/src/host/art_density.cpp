/*
 * Works out how large a frame is worth composing: the art's scale is read from a small resource
 * file, and a window with more pixels than the art can fill gets a smaller frame of the same
 * shape.
 */
#include "stage/host/art_density.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <variant>

#include "stage/base/log.h"

namespace stage {

float readArtScale(const FileLocator& resources) {
    const auto read = resources.read(ArtScaleFile, 64);
    if (const auto* why = std::get_if<std::string>(&read)) {
        if (*why != "no such file") log("host: cannot read '%s': %s; the art's scale is 1", ArtScaleFile, why->c_str());
        return 1;
    }
    const auto& bytes = std::get<FileBytes>(read);
    const std::string text(bytes.begin(), bytes.end());
    // strtod, as the browser's library has no from_chars for floating point.
    char* end = nullptr;
    const double scale = std::strtod(text.c_str(), &end);
    const char* const last = text.c_str() + text.size();
    const bool onlySpaceAfter = std::all_of(static_cast<const char*>(end), last,
                                            [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    // The range test is negated as a whole so that NaN, which strtod accepts, fails it too. "2"
    // and a newline give 2; "2x" and "5" give 1.
    if (end == text.c_str() || !onlySpaceAfter || !(scale >= 1 && scale <= 4)) {
        log("host: '%s' should hold a number from 1 to 4; the art's scale is 1", ArtScaleFile);
        return 1;
    }
    return static_cast<float>(scale);
}

Size artDensityFrame(int width, int height, Size design, float artScale) {
    const double w = std::max(width, 1), h = std::max(height, 1);
    // The larger ratio keeps both sides at least as dense as the art. A 320x480 design at scale 2
    // in a 1280x1920 window gives 0.5, so 640x960.
    const double fit = std::max(design.width * artScale / w, design.height * artScale / h);
    if (fit >= 1) return {static_cast<float>(w), static_cast<float>(h)};
    return {static_cast<float>(std::max(1.0, std::round(w * fit))),
            static_cast<float>(std::max(1.0, std::round(h * fit)))};
}

}  // namespace stage
