#pragma once

namespace stage {

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha, DstAlpha, OneMinusDstAlpha };

// Source and destination factors, as sprites and particle files name them.
struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;

    static const BlendFunc Premultiplied;  // (one, one minus source alpha): ordinary drawing
    static const BlendFunc Erase;          // (zero, one minus source alpha): the brush
    static const BlendFunc Additive;       // (one, one)
    static const BlendFunc AlphaAdditive;  // (source alpha, one)

    // Factors from OpenGL enum numbers, as particle files store them (0, 1, 770, 771 …).
    static BlendFactor factorFromGl(int glEnum, BlendFactor fallback);

    friend constexpr bool operator==(BlendFunc, BlendFunc) = default;
};

// Whether drawing with `blend` leaves the target as it is under fully transparent pixels,
// so that a picture paints only where its pixels show (not so for a blend that replaces
// or multiplies the target).
[[nodiscard]] bool paintsOnlyWhereShown(BlendFunc blend);

inline constexpr BlendFunc BlendFunc::Premultiplied{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::Erase{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc BlendFunc::Additive{BlendFactor::One, BlendFactor::One};
inline constexpr BlendFunc BlendFunc::AlphaAdditive{BlendFactor::SrcAlpha, BlendFactor::One};

}  // namespace stage
