#pragma once

namespace stage {

// A rectangle in whole pixels, x right and y down from the top-left corner.
struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PixelBox&) const = default;
};

// The largest 3:4 portrait box that fits in an area of that many pixels, centred in it
// (the rest are bars). Its sides are exact multiples of 3 and 4, so nothing is stretched;
// never smaller than 3 × 4.
[[nodiscard]] PixelBox fitPortrait(int width, int height);

}  // namespace stage
