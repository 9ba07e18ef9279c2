#pragma once

#include "stage/base/geometry.h"
#include "stage/render/pixel_rect.h"

namespace stage {

// The largest box of the shape of `shape` (the design grid) that fits in an area of that
// many pixels, centred in it; the rest are bars. Its sides are whole multiples of the
// shape's smallest whole-number ratio (3:4 for 768 × 1024), so nothing is stretched, and
// it is never smaller than one such unit.
[[nodiscard]] PixelRect fitCentred(int width, int height, Size shape);

}  // namespace stage
