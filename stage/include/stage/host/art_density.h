#pragma once

#include "stage/base/file_locator.h"
#include "stage/base/geometry.h"

namespace stage {

// The file of the resource folder that tells how many pixels its pictures have to each
// point of the design grid ("2" for art drawn at twice the grid).
inline constexpr const char* ArtScaleFile = "art-scale.txt";

// The art's scale the resource folder declares: a number from 1 to 4; 1 when it declares
// none, and (with a log line naming the file) when what it declares makes no sense.
[[nodiscard]] float readArtScale(const FileLocator& resources);

// The frame to compose for a screen area of `width` × `height` pixels: of the area's shape,
// with no more pixels than the art holds (the design grid at the art's scale, along the side
// that needs the more), and never larger than the area. The host scales it to the area.
[[nodiscard]] Size artDensityFrame(int width, int height, Size design, float artScale);

}  // namespace stage
