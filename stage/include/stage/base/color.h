#pragma once

#include <cstdint>

namespace stage {

// Straight (not premultiplied) 8-bit colour, as screens and particle files give it.
struct Color4B {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    static const Color4B White;
    static const Color4B Black;
    friend constexpr bool operator==(Color4B, Color4B) = default;
};

inline constexpr Color4B Color4B::White{255, 255, 255, 255};
inline constexpr Color4B Color4B::Black{0, 0, 0, 255};

// Floating-point colour with components 0..1, used by clears and particles.
struct Color4F {
    float r = 0, g = 0, b = 0, a = 1;
};

}  // namespace stage
