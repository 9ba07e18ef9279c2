#pragma once

#include <memory>
#include <optional>

#include "stage/base/affine.h"
#include "stage/base/color.h"
#include "stage/base/geometry.h"
#include "stage/render/blend_func.h"
#include "stage/render/damage_region.h"
#include "stage/render/texture.h"

namespace stage {

class ScaledCopies;

// Draws pictures into a target texture. Coordinates are in target pixels with y up
// from the bottom-left corner, as the scene graph uses them; the canvas flips rows.
// Draws are written into the target when it is read (target(), the canvas's end), each
// only where later draws do not hide it; until then the pictures drawn must stay alive
// and unchanged.
class Canvas {
public:
    explicit Canvas(Texture& target);
    // A canvas for a frame that is composed piece by piece: scaled pictures come out the
    // same whether their copy in `copies` exists or not, so a frame composed inside its
    // damage equals one composed whole.
    Canvas(Texture& target, ScaledCopies& copies);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The target, up to date.
    [[nodiscard]] Texture& target();

    // Clears the whole target to `color`. Where opaque pictures are drawn over it, the
    // colour is never filled in.
    void clear(Color4F color);
    // Starts a frame composed only inside `region` (target rows): clears it to `color`
    // and keeps every later draw inside it, as clear() starts a whole frame.
    void beginFrame(const DamageRegion& region, Color4F color);
    // Whether anything drawn inside `box` (target coordinates) can land inside the clip.
    [[nodiscard]] bool shows(const Rect& box) const;
    // Fills the whole target (inside the clip) with a colour, blended premultiplied.
    void fill(Color4F color);

    // Draws `region` of `picture` (in picture pixels, y up from the picture's bottom edge;
    // the whole picture when absent). `toTarget` maps the region's own coordinates (origin
    // at its lower-left corner; for the whole picture, the node's content space) into the target.
    void drawTexture(const Texture& picture, const Affine& toTarget, float opacity, BlendFunc blend,
                     std::optional<Rect> region = std::nullopt);
    // The whole picture with each channel multiplied by `tint` (straight alpha), as particles are drawn.
    void drawTinted(const Texture& picture, const Affine& toTarget, Color4F tint, BlendFunc blend);

    // Clip rectangles in target coordinates; nested clips intersect.
    void pushClip(const Rect& rect);
    void popClip();

private:
    struct Impl;
    Texture& target_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace stage
