// Pictures come from files on a device, which get truncated or damaged: decoding must
// fail cleanly on anything, and trimming what decodes (whole, or as placed on its page when
// stored cropped) must keep every pixel as it was.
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
    stage::Texture whole(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) whole.pixels()[static_cast<std::size_t>(y) * w + x] = texture->wordAt(x, y);
    }
    const stage::Texture keptOfWhole = stage::trimmed(std::move(whole));
    const stage::Texture decoded = std::move(*texture);
    stage::Texture again = stage::Texture::forOverwrite(w, h, decoded.trim());
    std::copy_n(decoded.pixels(), static_cast<std::size_t>(decoded.trim().width) * decoded.trim().height,
                again.pixels());
    const stage::Texture kept = stage::trimmed(std::move(again));
    if (kept.trim() != keptOfWhole.trim()) std::abort();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (kept.wordAt(x, y) != decoded.wordAt(x, y) || keptOfWhole.wordAt(x, y) != decoded.wordAt(x, y)) {
                std::abort();
            }
        }
    }
    return 0;
}
