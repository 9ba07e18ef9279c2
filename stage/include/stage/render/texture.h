#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "stage/base/color.h"
#include "stage/base/geometry.h"

namespace stage {

class AlphaTiles;  // the renderer's

// A picture in memory: premultiplied ARGB, one 32-bit word per pixel
// (alpha in the high byte, as pixman's a8r8g8b8), rows top to bottom.
// A picture may keep only a rectangle of its pixels (its trim); every pixel outside
// it is fully transparent for good. Its size is still the whole picture's.
// Move-only: pictures are owned in one place and shared by pointer.
class Texture {
public:
    // A rectangle of a picture's pixels: columns x to x + width, rows y to y + height.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
        [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
        [[nodiscard]] bool contains(int px, int py) const {
            return px >= x && py >= y && px < x + width && py < y + height;
        }
        friend bool operator==(const Area&, const Area&) = default;
    };

    Texture() = default;
    Texture(int width, int height);  // transparent, every pixel kept
    // Transparent, keeping only the pixels of `trim` (inside the picture).
    Texture(int width, int height, Area trim);
    // As above, its kept pixels left unset for a decoder that writes every one of them:
    // a large picture is not filled with zeros only to be written over.
    [[nodiscard]] static Texture forOverwrite(int width, int height, Area trim);
    // A texture moved from is left empty (0 × 0), not with a size and no pixels.
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] bool empty() const { return width_ == 0 || height_ == 0; }

    // The rectangle whose pixels are kept (empty when none are).
    [[nodiscard]] const Area& trim() const { return trim_; }
    // The trim in picture pixels with y up from the bottom edge, as a node's content space
    // and Canvas::drawTexture's region have them.
    [[nodiscard]] Rect trimRegion() const;
    // The kept pixels: the trim's rows, trim().width words each.
    [[nodiscard]] std::uint32_t* pixels() { return pixels_.get(); }
    [[nodiscard]] const std::uint32_t* pixels() const { return pixels_.get(); }
    // The premultiplied word of the pixel in column x, row y of the whole picture (row 0 at the top).
    [[nodiscard]] std::uint32_t wordAt(int x, int y) const;
    // Premultiplied components of the pixel in column x, row y (row 0 at the top).
    [[nodiscard]] Color4B pixelAt(int x, int y) const;

    // Where the picture is transparent, opaque or in between, for drawing it over others.
    // Null the first time a content is asked about: a picture that changes every frame is
    // not looked at in vain, one that stays is looked at once.
    [[nodiscard]] const AlphaTiles* alphaTiles() const;
    // Looks at a picture that stays as it is (one decoded from a file) at once, where it is
    // decoded: its first draw finds alphaTiles() made.
    void makeAlphaTiles() const;

    // Renewed by everyone who writes into pixels(), so derived copies (pre-scaled caches)
    // know when they are stale. Unique in the process: no two contents share one, even
    // when a new picture takes the memory of one that is gone.
    void touch() { generation_ = nextGeneration(); }
    [[nodiscard]] std::uint64_t generation() const { return generation_; }

private:
    static std::uint64_t nextGeneration() {
        // Pictures are drawn on the main thread only, but decoded, moved and read on others too.
        static std::atomic<std::uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    struct Unset {};
    Texture(int width, int height, Area trim, Unset);

    int width_ = 0;
    int height_ = 0;
    Area trim_;
    std::unique_ptr<std::uint32_t[]> pixels_;
    std::uint64_t generation_ = nextGeneration();
    // What alphaTiles() found for the content of generation tilesOf_ (null: asked once).
    mutable std::shared_ptr<const AlphaTiles> tiles_;
    mutable std::uint64_t tilesOf_ = 0;
};

}  // namespace stage
