/*
 * Records composites and fills, then draws them in one run that first trims each operation's
 * region from the top down and afterwards writes from the bottom up. Both passes share the
 * recorded regions: the first overwrites them with what shows, the second uses them as clip or as
 * boxes to fill.
 */
#include "render/draw_list.h"

#include <cassert>

namespace stage {

Region::Region(const PixelRect& r) {
    if (r.empty()) {
        pixman_region32_init(&region_);
    } else {
        pixman_region32_init_rect(&region_, r.x0, r.y0, static_cast<unsigned>(r.width()),
                                  static_cast<unsigned>(r.height()));
    }
}

void DrawList::composite(Composite draw, Region region, bool hides, [[maybe_unused]] const Texture* picture) {
    if (region.empty() || !draw.source.get()) return;
    // The region moves into the operation, since run cuts it down in place.
    ops_.push_back({Op::Kind::Composite, std::move(draw), 0, std::move(region), hides});
#ifndef NDEBUG
    ops_.back().picture = picture;
    ops_.back().generation = picture ? picture->generation() : 0;
#endif
}

void DrawList::fill(std::uint32_t colour, Region region) {
    if (region.empty()) return;
    // A fill replaces what lies below, so it always hides.
    ops_.push_back({Op::Kind::Fill, {}, colour, std::move(region), true});
}

bool DrawList::run() {
    if (ops_.empty()) return false;
#ifndef NDEBUG
    for (const Op& op : ops_) {
        assert((!op.picture || op.picture->generation() == op.generation) &&
               "draw list: a picture changed before the draw that reads it ran");
    }
#endif
    // From the top down, each operation keeps what the ones above it leave in sight.
    Region covered;
    // With an opaque picture on columns 20 to 60 above a fill of 0 to 100, the fill keeps 0 to 20
    // and 60 to 100. An operation that does not hide is left out of the cover, so what lies under
    // it is still drawn.
    for (auto op = ops_.rbegin(); op != ops_.rend(); ++op) {
        pixman_region32_subtract(op->region.get(), op->region.get(), covered.get());
        if (op->hides) pixman_region32_union(covered.get(), covered.get(), op->region.get());
    }
    auto* pixels = pixman_image_get_data(target_);
    // pixman gives the stride in bytes, but pixman_fill counts it in 32-bit words.
    const int stride = pixman_image_get_stride(target_) / 4;
    for (Op& op : ops_) {
        if (op.region.empty()) continue;
        if (op.kind == Op::Kind::Fill) {
            int count = 0;
            const pixman_box32_t* boxes = pixman_region32_rectangles(op.region.get(), &count);
            for (int i = 0; i < count; ++i) {
                const pixman_box32_t& b = boxes[i];
                // pixman_fill writes to raw memory and knows nothing of the image's clip, so it
                // goes box by box.
                pixman_fill(pixels, stride, 32, b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1, op.colour);
            }
            continue;
        }
        const Composite& d = op.draw;
        pixman_image_set_clip_region32(target_, op.region.get());
        pixman_image_composite32(d.op, d.source.get(), d.mask.get(), target_, d.srcX, d.srcY, d.maskX, d.maskY,
                                 d.box.x0, d.box.y0, d.box.width(), d.box.height());
    }
    // The target outlives the run, and a clip left on it would confine later drawing.
    pixman_image_set_clip_region32(target_, nullptr);
    ops_.clear();
    return true;
}

}  // namespace stage
