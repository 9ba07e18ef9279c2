/*
 * Keeps a set of pixels as a pixman region, reached through a private implementation so that
 * pixman stays out of the class's users' sight. Rectangles are joined in with add, cut down with
 * clipTo and widened to whole tiles with snapToTiles, while rects copies the result out as plain
 * values for area and for the tile snapping to walk.
 */
#include "stage/render/damage_region.h"

#include <cassert>

#include <utility>

#include "render/damage_region_impl.h"

namespace stage {
namespace {

pixman_box32_t box(const PixelRect& r) { return {r.x0, r.y0, r.x1, r.y1}; }

// Integer division rounds towards zero, so negatives are handled apart to round down: with side 4,
// 5 gives 4 and -5 gives -8. ceilTo mirrors this, so 5 gives 8 and -5 gives -4.
int floorTo(int v, int side) { return v >= 0 ? v / side * side : -((-v + side - 1) / side * side); }
int ceilTo(int v, int side) { return -floorTo(-v, side); }

}  // namespace

DamageRegion::DamageRegion() : impl_(std::make_unique<Impl>()) {}
DamageRegion::~DamageRegion() = default;

// A region moved from is left empty, not without its pixman state.
DamageRegion::DamageRegion(DamageRegion&& other) noexcept
    : impl_(std::exchange(other.impl_, std::make_unique<Impl>())) {}

DamageRegion& DamageRegion::operator=(DamageRegion&& other) noexcept {
    if (this != &other) impl_ = std::exchange(other.impl_, std::make_unique<Impl>());
    return *this;
}

void DamageRegion::add(const PixelRect& r) {
    // Sizes are cast to unsigned below, where a negative width would become a huge one.
    if (r.empty()) return;
    pixman_region32_union_rect(&impl_->region, &impl_->region, r.x0, r.y0, static_cast<unsigned>(r.width()),
                               static_cast<unsigned>(r.height()));
}

void DamageRegion::clear() { pixman_region32_clear(&impl_->region); }

void DamageRegion::clipTo(const PixelRect& bounds) {
    if (bounds.empty()) {
        clear();
        return;
    }
    pixman_region32_intersect_rect(&impl_->region, &impl_->region, bounds.x0, bounds.y0,
                                   static_cast<unsigned>(bounds.width()), static_cast<unsigned>(bounds.height()));
}

void DamageRegion::snapToTiles(int side) {
    assert(side > 0 && "damage: tiles need a positive side");
    // Built apart and moved in at the end; tiles shared by several rectangles merge in the union,
    // so they count once.
    DamageRegion tiles;
    for (const PixelRect& r : rects())
        tiles.add({floorTo(r.x0, side), floorTo(r.y0, side), ceilTo(r.x1, side), ceilTo(r.y1, side)});
    *this = std::move(tiles);
}

bool DamageRegion::empty() const { return !pixman_region32_not_empty(&impl_->region); }

std::size_t DamageRegion::rectCount() const {
    return static_cast<std::size_t>(pixman_region32_n_rects(&impl_->region));
}

std::vector<PixelRect> DamageRegion::rects() const {
    int n = 0;
    // The boxes belong to the region and may go when it changes, hence the copy.
    const pixman_box32_t* boxes = pixman_region32_rectangles(&impl_->region, &n);
    std::vector<PixelRect> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
    return out;
}

PixelRect DamageRegion::extents() const {
    if (empty()) return {};
    const pixman_box32_t* e = pixman_region32_extents(&impl_->region);
    return {e->x1, e->y1, e->x2, e->y2};
}

std::int64_t DamageRegion::area() const {
    std::int64_t total = 0;
    // A region's rectangles never overlap, so the sum counts each pixel once; widening before the
    // multiplication keeps it from overflowing int.
    for (const PixelRect& r : rects()) total += static_cast<std::int64_t>(r.width()) * r.height();
    return total;
}

bool DamageRegion::intersects(const PixelRect& r) const {
    if (r.empty()) return false;
    pixman_box32_t b = box(r);
    // Partial overlap counts as well as full cover; boxes that merely share an edge do not, as x1
    // and y1 lie outside.
    return pixman_region32_contains_rectangle(&impl_->region, &b) != PIXMAN_REGION_OUT;
}

}  // namespace stage
