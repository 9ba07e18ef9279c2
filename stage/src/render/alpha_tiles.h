#pragma once

#include <pixman.h>

#include "stage/render/texture.h"

namespace stage {

// A picture's kept pixels sorted, by tiles, into those that show nothing, those that hide
// what is below them and the rest. Drawn over a target, the first can be skipped and the
// second copied, and only the rest needs blending: the same pixels, and far less work
// where pixman has no SIMD (in WebAssembly), where it blends one pixel at a time.
class AlphaTiles {
public:
    static constexpr int Side = 32;

    explicit AlphaTiles(const Texture& picture);
    ~AlphaTiles();
    AlphaTiles(const AlphaTiles&) = delete;
    AlphaTiles& operator=(const AlphaTiles&) = delete;

    // In the picture's pixels, rows from its top. pixman's region calls take them
    // writable, though they only read them.
    [[nodiscard]] pixman_region32_t* opaque() const { return &opaque_; }
    [[nodiscard]] pixman_region32_t* blended() const { return &blended_; }

private:
    mutable pixman_region32_t opaque_;
    mutable pixman_region32_t blended_;
};

}  // namespace stage
