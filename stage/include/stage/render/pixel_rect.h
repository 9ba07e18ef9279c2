#pragma once

#include <algorithm>
#include <cmath>

#include "stage/base/geometry.h"

namespace stage {

// Far beyond any picture; keeps absurd coordinates from overflowing an int.
inline constexpr float PixelLimit = 1 << 24;

[[nodiscard]] inline int toPixel(float v) {
    if (!(v > -PixelLimit)) return static_cast<int>(-PixelLimit);  // also NaN
    return static_cast<int>(std::lround(std::min(v, PixelLimit)));
}

// A half-open rectangle of whole pixels, in rows top to bottom: [x0, x1) × [y0, y1).
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    [[nodiscard]] int width() const { return x1 - x0; }
    [[nodiscard]] int height() const { return y1 - y0; }
    [[nodiscard]] bool empty() const { return x1 <= x0 || y1 <= y0; }
    [[nodiscard]] PixelRect intersect(const PixelRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // The whole pixels that `r` touches at all.
    [[nodiscard]] static PixelRect around(const Rect& r) {
        return {toPixel(std::floor(r.minX())), toPixel(std::floor(r.minY())), toPixel(std::ceil(r.maxX())),
                toPixel(std::ceil(r.maxY()))};
    }
    // The whole pixels, in the rows of a target `height` pixels tall, that a box in its y-up
    // coordinates touches, and `margin` more on every side.
    [[nodiscard]] static PixelRect rowsAround(const Rect& box, float height, int margin) {
        return {toPixel(std::floor(box.minX())) - margin, toPixel(std::floor(height - box.maxY())) - margin,
                toPixel(std::ceil(box.maxX())) + margin, toPixel(std::ceil(height - box.minY())) + margin};
    }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

}  // namespace stage
