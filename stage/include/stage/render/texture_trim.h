#pragma once

#include "stage/render/texture.h"

namespace stage {

// The same picture keeping only the bounding box of the pixels that are not fully
// transparent, widened by one transparent pixel on each side that has a margin: a
// filter reading across the box's edge then reads the transparent pixels it read in
// the whole picture, so the picture draws exactly as before. Nothing is copied when
// there is no margin; a fully transparent picture keeps no pixels at all. A picture that
// keeps a part already (stored cropped) comes out as the whole picture would.
[[nodiscard]] Texture trimmed(Texture picture);

}  // namespace stage
