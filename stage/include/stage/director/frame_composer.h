#pragma once

#include <memory>
#include <optional>

#include "stage/render/damage_region.h"
#include "stage/render/texture.h"

namespace stage {

class Scene;
class ScaledCopies;
class TransitionFade;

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
    // While the old scene darkens, the scaled copies of the one coming in are made this
    // share of the frame's pixels a frame (one copy at least), not all in one frame.
    static constexpr double PrepareShare = 0.25;

    // Brings the frame up to date with what is on stage and takes the damage. Returns
    // what was composed, in the frame's rows: empty when nothing changed.
    const DamageRegion& compose();
    [[nodiscard]] const Texture& frame() const { return frame_; }
    // A host that darkens what it shows by itself (the page: the canvas's opacity over
    // black) asks for the veil apart: through a fade the frame is then the scene on show
    // undarkened, composed only where it changed, and veil() how dark to show it (0 clear,
    // 1 black). A fade over still scenes then composes nothing but the scene that comes in.
    void setVeilApart(bool apart) { veilApart_ = apart; }
    [[nodiscard]] float veil() const { return veil_; }
    // What compose() would show if it composed everything, into a texture of the frame's size.
    void composeWhole(Texture& into);

    FrameComposer();
    ~FrameComposer();
    FrameComposer(const FrameComposer&) = delete;
    FrameComposer& operator=(const FrameComposer&) = delete;

private:
    const DamageRegion& composeFade(const TransitionFade& fade);
    const DamageRegion& composeUnveiled(const TransitionFade& fade);
    // While the old scene darkens, the new one's scaled copies are made, not in its first frame.
    void prepareDestination(const TransitionFade& fade);
    // Whether `was`, what a texture showed at the last compose, is `scene` still.
    [[nodiscard]] bool stillShows(std::optional<const Scene*> was, const Scene* scene) const;
    // Composes `scene` over the backdrop into `into` inside `composed_`, or whole when that is most of it.
    void composeScene(const Scene* scene, Texture& into);

    Texture frame_;
    // Through a fade, the scene on show undarkened, composed inside its own damage and
    // darkened into the frame in one pass: a still scene fading costs that pass a frame.
    // A fade starts by swapping it with the frame on show, so it is kept between fades.
    Texture kept_;
    std::optional<const Scene*> keptScene_;  // what kept_ shows, if anything
    std::optional<float> keptVeil_;          // the veil the frame has over kept_, once darkened
    bool veilApart_ = false;
    float veil_ = 0;
    // The scene the frame shows undarkened, if one does: the frame a fade starts from.
    std::optional<const Scene*> unveiled_;
    DamageRegion composed_;
    unsigned long scenesAsked_ = 0;    // the director's count at the last compose
    unsigned long scenesChanged_ = 0;  // scene changes asked for since the one before
    // Its own, apart from the copies of pictures drawn into render textures and screenshots.
    std::unique_ptr<ScaledCopies> copies_;
};

}  // namespace stage
