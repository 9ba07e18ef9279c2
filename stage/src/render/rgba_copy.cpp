#include "stage/render/rgba_copy.h"

#include <cstddef>

namespace stage {

void copyOpaqueAsRgba(const Texture& frame, std::uint32_t* out) {
    const std::uint32_t* in = frame.pixels();
    const std::size_t count = static_cast<std::size_t>(frame.width()) * static_cast<std::size_t>(frame.height());
    // A word 0xAARRGGBB lies in little-endian memory as B, G, R, A; the canvas wants R, G, B, A.
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = in[i];
        out[i] = 0xff000000u | (p & 0x0000ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
    }
}

}  // namespace stage
