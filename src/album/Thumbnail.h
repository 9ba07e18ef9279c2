#pragma once

#include <memory>

#include "stage/base/geometry.h"
#include "stage/render/texture.h"

// A copy of the picture as large as fits in `box` pixels, keeping its shape.
[[nodiscard]] std::shared_ptr<const stage::Texture> fittedCopy(const stage::Texture& picture, stage::Size box);
