#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "stage/render/pixel_rect.h"

namespace stage {

// The part of a frame that has to be composed again: a union of pixel rectangles in the
// frame's rows, kept as pixman keeps regions (non-overlapping bands).
class DamageRegion {
public:
    DamageRegion();
    ~DamageRegion();
    DamageRegion(DamageRegion&& other) noexcept;
    DamageRegion& operator=(DamageRegion&& other) noexcept;
    DamageRegion(const DamageRegion&) = delete;
    DamageRegion& operator=(const DamageRegion&) = delete;

    void add(const PixelRect& rect);  // an empty rect adds nothing
    void clear();
    void clipTo(const PixelRect& bounds);
    // Replaces the region by the squares of `side` pixels (on a grid from the origin) that
    // it touches: many small rectangles become a few larger ones.
    void snapToTiles(int side);

    [[nodiscard]] bool empty() const;
    [[nodiscard]] std::size_t rectCount() const;
    [[nodiscard]] std::vector<PixelRect> rects() const;
    [[nodiscard]] PixelRect extents() const;
    [[nodiscard]] std::int64_t area() const;
    [[nodiscard]] bool intersects(const PixelRect& rect) const;

private:
    friend class Canvas;  // clips pixman's drawing to the region itself
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace stage
