/*
 * Stores a picture as one 32-bit word per pixel, 0xAARRGGBB, but only for the trim area; the rest
 * of the picture reads as transparent 0. Every constructor that allocates goes through the one
 * taking Unset, and the public ones then clear the words while forOverwrite leaves that to its
 * caller. Moving hands over the pixels and leaves a source of size zero.
 */
#include "stage/render/texture.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace stage {

Texture::Texture(int width, int height) : Texture(width, height, Area{0, 0, width, height}) {}

Texture::Texture(int width, int height, Area trim) : Texture(width, height, trim, Unset{}) {
    std::fill_n(pixels_.get(), static_cast<std::size_t>(trim_.width) * static_cast<std::size_t>(trim_.height), 0u);
}

Texture Texture::forOverwrite(int width, int height, Area trim) { return Texture(width, height, trim, Unset{}); }

// An empty trim is stored as a plain Area{}, whatever its position was. The array is sized from
// trim_, so that member has to be initialised before pixels_.
Texture::Texture(int width, int height, Area trim, Unset)
    : width_(width),
      height_(height),
      trim_(trim.empty() ? Area{} : trim),
      // new[] without () leaves the words unset (the browser build's libc++ lacks make_unique_for_overwrite).
      pixels_(new std::uint32_t[static_cast<std::size_t>(trim_.width) * static_cast<std::size_t>(trim_.height)]) {
    assert(width >= 0 && height >= 0 && "texture: negative size");
    assert((trim.empty() ||
            (trim.x >= 0 && trim.y >= 0 && trim.x + trim.width <= width && trim.y + trim.height <= height)) &&
           "texture: trim outside the picture");
}

// The generation is copied because the content goes along unchanged. touch() must come after that,
// and is for the emptied source, which no longer has that content.
Texture::Texture(Texture&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      trim_(std::exchange(other.trim_, Area{})),
      pixels_(std::move(other.pixels_)),
      generation_(other.generation_),
      tiles_(std::move(other.tiles_)),
      tilesOf_(other.tilesOf_) {
    other.touch();
}

Texture& Texture::operator=(Texture&& other) noexcept {
    // Without this, the exchanges below would wipe the texture's own size and trim.
    if (this == &other) return *this;
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    trim_ = std::exchange(other.trim_, Area{});
    pixels_ = std::move(other.pixels_);
    generation_ = other.generation_;
    tiles_ = std::move(other.tiles_);
    tilesOf_ = other.tilesOf_;
    other.touch();
    return *this;
}

// Rows count from the top but the region's y from the bottom: in a picture 100 high, a trim at y
// 10 and 30 high starts at 60.
Rect Texture::trimRegion() const {
    return {{static_cast<float>(trim_.x), static_cast<float>(height_ - trim_.y - trim_.height)},
            {static_cast<float>(trim_.width), static_cast<float>(trim_.height)}};
}

std::uint32_t Texture::wordAt(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_ && "texture: pixel outside the picture");
    // Coordinates are the whole picture's. With a trim at 10,20 that is 30 wide, pixel 12,21 is
    // word 1 * 30 + 2 = 32.
    if (!trim_.contains(x, y)) return 0;
    return pixels_[static_cast<std::size_t>(y - trim_.y) * static_cast<std::size_t>(trim_.width) +
                   static_cast<std::size_t>(x - trim_.x)];
}

Color4B Texture::pixelAt(int x, int y) const {
    const std::uint32_t p = wordAt(x, y);
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
            static_cast<std::uint8_t>(p >> 24)};
}

}  // namespace stage
