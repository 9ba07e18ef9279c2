#pragma once

#include "stage/base/geometry.h"

namespace stage {

// A rectangle in whole pixels, x right and y down from the top-left corner.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelBox&) const = default;
};

// The largest box of the shape of `shape` (the design grid) that fits in an area of that
// many pixels, centred in it; the rest are bars. Its sides are whole multiples of the
// shape's smallest whole-number ratio (3:4 for 768 × 1024), so nothing is stretched, and
// it is never smaller than one such unit.
[[nodiscard]] PixelBox fitCentred(int width, int height, Size shape);

}  // namespace stage
