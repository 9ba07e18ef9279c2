#pragma once

#include <memory>

#include "stage/render/damage_region.h"
#include "stage/render/texture.h"

namespace stage {

class ScaledCopies;

// The frame a host shows, kept from one frame to the next and composed again only
// where the director's damage says something changed.
class FrameComposer {
public:
    // More rectangles than this are merged into tiles before composing: pixman clips
    // every draw to every rectangle.
    static constexpr std::size_t MaxRects = 32;
    static constexpr int TileSide = 64;
    // Beyond this share of the frame, composing the whole frame is cheaper than clipping.
    static constexpr double WholeFrameShare = 0.5;

    // Brings the frame up to date with what is on stage and takes the damage. Returns
    // what was composed, in the frame's rows: empty when nothing changed.
    const DamageRegion& compose();
    [[nodiscard]] const Texture& frame() const { return frame_; }
    // What compose() would show if it composed everything, into a texture of the frame's size.
    void composeWhole(Texture& into);

    FrameComposer();
    ~FrameComposer();
    FrameComposer(const FrameComposer&) = delete;
    FrameComposer& operator=(const FrameComposer&) = delete;

private:
    Texture frame_;
    DamageRegion composed_;
    // Its own, apart from the copies of pictures drawn into render textures and screenshots.
    std::unique_ptr<ScaledCopies> copies_;
};

}  // namespace stage
