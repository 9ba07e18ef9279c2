#pragma once

#include <cstdio>
#include <string>
#include <variant>

#include "stage/base/geometry.h"
#include "stage/render/png.h"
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

// readFittedPng in steps. The header and the size checks are read at once; the file must
// stay open until it is done.
class FittedPngRows : public PngInSteps {
public:
    FittedPngRows(std::FILE* in, Size box);
};

}  // namespace stage
