#pragma once

#include <cstdint>

#include "stage/render/texture.h"

namespace stage {

// Copies an opaque frame into the byte order of a browser's canvas (R, G, B, A in memory),
// `out` holding width × height words. The engine composes in pixman's own order, which
// is much faster to draw into; converting once per shown frame is cheap.
void copyOpaqueAsRgba(const Texture& frame, std::uint32_t* out);

}  // namespace stage
