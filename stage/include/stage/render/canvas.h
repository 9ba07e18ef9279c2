#pragma once

#include <cstdint>
#include <functional>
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
// Every call has drawn by the time it returns: nothing waits, so a picture may change
// the moment after it is drawn.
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

    [[nodiscard]] Texture& target() { return target_; }

    // Draws what `walk` draws through this canvas (a scene's visit) in layers, each pixel
    // only by the topmost draw there that hides what is below it and by the draws above
    // that one: a backdrop mostly covered by opaque pictures costs what shows of it. The
    // walk is made once, noting each draw; then each is drawn, in the walk's order, where
    // it shows. Inside a walk it is part of that walk.
    void drawLayered(const std::function<void()>& walk);
    // Makes the walk's scaled copies and tiles ready, drawing nothing: the walk drawn over
    // the next frames finds them made. A copy is made the second time it is asked for,
    // and once copies of `pixels` pixels are made (one copy at least) the rest wait, so
    // this is called frame after frame, on two at least, to spread the work.
    void prepare(const std::function<void()>& walk, std::int64_t pixels);

    // Clears the whole target (inside the region kept to) to `color`, unclipped. In a
    // layered walk it is the bottom layer, never filled in under opaque pictures.
    void clear(Color4F color);
    // Keeps every later draw inside `region` (target rows): a frame composed only where it changed.
    void keepInside(const DamageRegion& region);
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

// Writes `under` with black of opacity `alpha` over it into `into` (of its size), in one
// pass: the very pixels that drawing `under` and then fill({0, 0, 0, alpha}) give.
void darken(const Texture& under, Texture& into, float alpha);

}  // namespace stage
