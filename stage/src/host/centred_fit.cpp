#include "stage/host/centred_fit.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace stage {

PixelBox fitCentred(int width, int height, Size shape) {
    const int w = std::max(1, static_cast<int>(std::lround(shape.width)));
    const int h = std::max(1, static_cast<int>(std::lround(shape.height)));
    const int common = std::gcd(w, h);
    const int unitW = w / common, unitH = h / common;
    const int units = std::max(1, std::min(width / unitW, height / unitH));
    const int boxW = units * unitW, boxH = units * unitH;
    return {std::max(0, (width - boxW) / 2), std::max(0, (height - boxH) / 2), boxW, boxH};
}

}  // namespace stage
