// Pictures come from files on a device, which get truncated or damaged: decoding must
// fail cleanly on anything.
#include <cstddef>
#include <cstdint>

#include "stage/render/png.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto result = stage::decodePngBytes(data, size);
    if (auto* texture = std::get_if<stage::Texture>(&result)) {
        if (!texture->empty()) (void)texture->pixelAt(texture->width() - 1, texture->height() - 1);
    }
    return 0;
}
