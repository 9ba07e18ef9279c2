#include "stage/render/rgba_copy.h"

#include <cstddef>

namespace stage {

void copyOpaqueAsRgba(const Texture& frame, const PixelRect& rect, std::uint32_t* out) {
    const PixelRect r = rect.intersect({0, 0, frame.width(), frame.height()});
    if (r.empty()) return;
    const auto stride = static_cast<std::size_t>(frame.width());
    for (int y = r.y0; y < r.y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * stride;
        const std::uint32_t* in = frame.pixels() + row;
        std::uint32_t* to = out + row;
        // A word 0xAARRGGBB lies in little-endian memory as B, G, R, A; the canvas wants R, G, B, A.
        for (int x = r.x0; x < r.x1; ++x) {
            const std::uint32_t p = in[x];
            to[x] = 0xff000000u | (p & 0x0000ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
        }
    }
}

}  // namespace stage
