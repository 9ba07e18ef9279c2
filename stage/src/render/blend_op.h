#pragma once

#include <pixman.h>

#include <optional>

#include "stage/render/blend_func.h"

namespace stage {

// The pixman operator that composites a premultiplied source with `blend`. Nothing
// for a blend that leaves the target unchanged (zero, one). A pair pixman cannot do
// is logged once and drawn as ordinary premultiplied blending.
[[nodiscard]] std::optional<pixman_op_t> blendOp(BlendFunc blend);

// Whether `op` leaves the target as it is where the source is fully transparent.
[[nodiscard]] bool transparentKeepsTarget(pixman_op_t op);

}  // namespace stage
