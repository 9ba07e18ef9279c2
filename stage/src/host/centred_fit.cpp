/*
 * Finds the largest centred box with exactly the given shape's ratio in whole pixels.
 */
#include "stage/host/centred_fit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace stage {

PixelRect fitCentred(int width, int height, Size shape) {
    const int w = std::max(1, static_cast<int>(std::lround(shape.width)));
    const int h = std::max(1, static_cast<int>(std::lround(shape.height)));
    const int common = std::gcd(w, h);
    const int unitW = w / common, unitH = h / common;
    // A 320x480 shape has units of 2x3; in 1000x700, min(500, 233) gives a 466x699 box at x 267, y
    // 0.
    const int units = std::max(1, std::min(width / unitW, height / unitH));
    const int boxW = units * unitW, boxH = units * unitH;
    const int x = std::max(0, (width - boxW) / 2), y = std::max(0, (height - boxH) / 2);
    return {x, y, x + boxW, y + boxH};
}

}  // namespace stage
