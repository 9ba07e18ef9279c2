/*
 * Builds a pixman region covering a pixel rectangle, or an initialised region without pixels for
 * an empty one.
 */
#include "render/pixman_refs.h"

namespace stage {

Region::Region(const PixelRect& r) {
    if (r.empty()) {
        pixman_region32_init(&region_);
    } else {
        pixman_region32_init_rect(&region_, r.x0, r.y0, static_cast<unsigned>(r.width()),
                                  static_cast<unsigned>(r.height()));
    }
}

}  // namespace stage
