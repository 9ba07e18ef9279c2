/*
 * Turns OpenGL blend factor numbers into BlendFactor values; a number outside the listed ones
 * gives the caller's fallback instead of an error.
 */
#include "stage/render/blend_func.h"

namespace stage {

BlendFactor BlendFunc::factorFromGl(int glEnum, BlendFactor fallback) {
    switch (glEnum) {
        case 0: return BlendFactor::Zero;
        case 1: return BlendFactor::One;
        case 770: return BlendFactor::SrcAlpha;
        case 771: return BlendFactor::OneMinusSrcAlpha;
        case 772: return BlendFactor::DstAlpha;
        case 773: return BlendFactor::OneMinusDstAlpha;
        default: return fallback;
    }
}

}  // namespace stage
