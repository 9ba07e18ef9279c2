#pragma once

#include <cstdint>

#include "stage/render/pixel_rect.h"
#include "stage/render/texture.h"

namespace stage {

// Copies the part `rect` of an opaque frame into the same place of `out`, a buffer of the
// frame's size, in the byte order of a browser's canvas (R, G, B, A in memory). The engine
// composes in pixman's own order, which is much faster to draw into; converting what is
// shown is cheap.
void copyOpaqueAsRgba(const Texture& frame, const PixelRect& rect, std::uint32_t* out);

}  // namespace stage
