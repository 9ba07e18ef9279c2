/*
 * Scales a picture into a new texture: one factor for both sides picks a whole-pixel size, and a
 * canvas over that texture then draws the picture stretched to exactly that size.
 */
#include "album/Thumbnail.h"

#include <algorithm>
#include <cmath>

#include "stage/render/canvas.h"

using namespace stage;

std::shared_ptr<const Texture> fittedCopy(const Texture& picture, Size box) {
    const float k =
        std::min(box.width / static_cast<float>(picture.width()), box.height / static_cast<float>(picture.height()));
    // A very thin picture could round to 0, so each side keeps at least one pixel: 1000 x 2 into a
    // box of 100 x 100 gives k = 0.1 and a copy of 100 x 1.
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.width()) * k)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(picture.height()) * k)));
    auto copy = std::make_shared<Texture>(w, h);
    Canvas canvas(*copy);
    const Affine scale{static_cast<float>(w) / static_cast<float>(picture.width()),  0, 0,
                       static_cast<float>(h) / static_cast<float>(picture.height()), 0, 0};
    canvas.drawTexture(picture, scale, 1, BlendFunc::Premultiplied);
    return copy;
}
