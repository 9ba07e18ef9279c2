#include "stage/render/rgba_copy.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace stage {
namespace {

// The shuffle below moves bytes by where a pixel word puts them in memory, which is the
// little-endian order of WebAssembly and of the machines we build for; elsewhere it would be wrong.
static_assert(std::endian::native == std::endian::little, "rgba copy: the byte order assumes little-endian memory");

// A word 0xAARRGGBB lies in little-endian memory as B, G, R, A; the canvas wants R, G, B, A:
// red and blue change places and alpha is made whole. Each half of the 64-bit word is a
// pixel of its own, so this turns two at once, or one given in the lower half.
constexpr std::uint64_t asCanvasPixels(std::uint64_t p) {
    return 0xff000000ff000000u | (p & 0x0000ff000000ff00u) | ((p >> 16) & 0x000000ff000000ffu) |
           ((p & 0x000000ff000000ffu) << 16);
}

// Four pixels at a time, two in each 64-bit word: WebAssembly has no faster way short of
// SIMD, and the page copies every pixel it shows.
void copyRow(const std::uint32_t* in, std::uint32_t* out, int count) {
    int x = 0;
    for (; x + 4 <= count; x += 4) {
        std::uint64_t pair[2];
        std::memcpy(pair, in + x, sizeof pair);
        pair[0] = asCanvasPixels(pair[0]);
        pair[1] = asCanvasPixels(pair[1]);
        std::memcpy(out + x, pair, sizeof pair);
    }
    for (; x < count; ++x) out[x] = static_cast<std::uint32_t>(asCanvasPixels(in[x]));
}

}  // namespace

void copyOpaqueAsRgba(const Texture& frame, const PixelRect& rect, std::uint32_t* out) {
    const PixelRect r = rect.intersect({0, 0, frame.width(), frame.height()});
    if (r.empty()) return;
    const auto stride = static_cast<std::size_t>(frame.width());
    for (int y = r.y0; y < r.y1; ++y) {
        const std::size_t start = static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(r.x0);
        copyRow(frame.pixels() + start, out + start, r.width());
    }
}

}  // namespace stage
