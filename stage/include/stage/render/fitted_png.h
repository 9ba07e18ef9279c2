#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <variant>

#include "stage/base/geometry.h"
#include "stage/render/texture.h"

namespace stage {

// Pictures read by readFittedPng may be this large: more than a resource may be (the
// camera keeps pictures of the screen, however tall), not so much that reading one
// takes more than a moment.
inline constexpr int MaxFittedSide = 16384;
inline constexpr long long MaxFittedPixels = 64ll << 20;

// Reads a PNG from an open file as large as fits in `box` pixels, keeping its shape, and
// never larger than it is. Rows are decoded one at a time and averaged into the smaller
// picture as they come, so the memory taken is a row or two and the result, whatever the
// file's size. The picture, or the reason it could not be read ("truncated" …).
[[nodiscard]] std::variant<Texture, std::string> readFittedPng(std::FILE* in, Size box);

// readFittedPng in steps, where reading must share the frame with everything else (the
// page, which has no threads). The header and the size checks are read at once; the file
// must stay open until it is done.
class FittedPngRows {
public:
    FittedPngRows(std::FILE* in, Size box);
    ~FittedPngRows();
    FittedPngRows(const FittedPngRows&) = delete;
    FittedPngRows& operator=(const FittedPngRows&) = delete;

    // The file's width (what a row costs) and how many of its rows are still to come.
    [[nodiscard]] int width() const;
    [[nodiscard]] int rowsLeft() const;
    // Reads up to `rows` more rows of the file (an interlaced one all at once); whether the
    // picture is done (or has failed).
    bool decode(int rows);
    // Once done: the picture, or why it could not be read.
    [[nodiscard]] std::variant<Texture, std::string> take();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace stage
