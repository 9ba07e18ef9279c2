#pragma once

#include <cstdint>
#include <vector>

#include "stage/base/color.h"

namespace stage {

// A picture in memory: premultiplied ARGB, one 32-bit word per pixel
// (alpha in the high byte, as pixman's a8r8g8b8), rows top to bottom.
// Move-only: pictures are owned in one place and shared by pointer.
class Texture {
public:
    Texture() = default;
    Texture(int width, int height);  // transparent
    // A texture moved from is left empty (0 × 0), not with a size and no pixels.
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool empty() const { return width_ == 0 || height_ == 0; }

    [[nodiscard]] std::uint32_t* pixels() { return pixels_.data(); }
    [[nodiscard]] const std::uint32_t* pixels() const { return pixels_.data(); }
    // Premultiplied components of the pixel in column x, row y (row 0 at the top).
    [[nodiscard]] Color4B pixelAt(int x, int y) const;

    // Renewed by everyone who writes into pixels(), so derived copies (pre-scaled caches)
    // know when they are stale. Unique in the process: no two contents share one, even
    // when a new picture takes the memory of one that is gone.
    void touch() { generation_ = nextGeneration(); }
    [[nodiscard]] std::uint64_t generation() const { return generation_; }

private:
    static std::uint64_t nextGeneration() {
        static std::uint64_t last = 0;  // pictures are drawn on the main thread only
        return ++last;
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::uint64_t generation_ = nextGeneration();
};

}  // namespace stage
