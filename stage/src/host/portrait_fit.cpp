/*
 * Centres the largest whole multiple of 3x4 pixels that fits: 1000x1000 gives 750x1000 at (125,
 * 0).
 */
#include "stage/host/portrait_fit.h"

#include <algorithm>

namespace stage {

PixelBox fitPortrait(int width, int height) {
    const int unit = std::max(1, std::min(width / 3, height / 4));
    const PixelBox box{0, 0, unit * 3, unit * 4};
    return {std::max(0, (width - box.width) / 2), std::max(0, (height - box.height) / 2), box.width, box.height};
}

}  // namespace stage
