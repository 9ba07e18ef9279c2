#include "stage/render/texture.h"

#include <cassert>
#include <utility>

namespace stage {

Texture::Texture(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u) {
    assert(width >= 0 && height >= 0 && "texture: negative size");
}

Texture::Texture(Texture&& other) noexcept
    : width_(std::exchange(other.width_, 0)),
      height_(std::exchange(other.height_, 0)),
      pixels_(std::move(other.pixels_)),
      generation_(other.generation_) {
    other.pixels_.clear();
    other.touch();
}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this == &other) return *this;
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
    pixels_ = std::move(other.pixels_);
    other.pixels_.clear();
    generation_ = other.generation_;
    other.touch();
    return *this;
}

Color4B Texture::pixelAt(int x, int y) const {
    assert(x >= 0 && y >= 0 && x < width_ && y < height_ && "texture: pixel outside the picture");
    const std::uint32_t p = pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
    return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
            static_cast<std::uint8_t>(p >> 24)};
}

}  // namespace stage
