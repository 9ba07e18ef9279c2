// Pictures come from files on a device, which get truncated or damaged: decoding must
// fail cleanly on anything, and trimming what decodes must keep every pixel as it was.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "stage/render/png.h"
#include "stage/render/texture_trim.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto result = stage::decodePngBytes(data, size);
    auto* texture = std::get_if<stage::Texture>(&result);
    if (!texture || texture->empty()) return 0;
    const int w = texture->width(), h = texture->height();
    (void)texture->pixelAt(w - 1, h - 1);
    if (static_cast<long>(w) * h > 1 << 16) return 0;  // the comparison below is for small pictures
    stage::Texture copy(w, h);
    std::copy_n(texture->pixels(), static_cast<std::size_t>(w) * static_cast<std::size_t>(h), copy.pixels());
    const stage::Texture kept = stage::trimmed(std::move(copy));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (kept.wordAt(x, y) != texture->wordAt(x, y)) std::abort();
        }
    }
    return 0;
}
