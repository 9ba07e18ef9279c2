/*
 * Draws the director's running scene into frame_ and reports which rectangles of it changed.
 * compose() takes the damage gathered since the last call and draws only that, unless the scene is
 * a TransitionFade. A fade either keeps its undarkened scene in kept_ and writes a darkened copy
 * to frame_, or, with veilApart_, leaves frame_ undarkened and gives the darkness in veil_.
 * unveiled_ and keptScene_ remember which scene each texture holds, since drawing just the damage
 * is right only over that same scene. The region returned is composed_, which the next compose()
 * overwrites.
 */
#include "stage/director/frame_composer.h"

#include "render/scaled_copies.h"
#include "stage/director/director.h"
#include "stage/render/canvas.h"
#include "stage/scene/transition_fade.h"

namespace stage {
namespace {

constexpr Color4F Background{0, 0, 0, 1};

}  // namespace

FrameComposer::FrameComposer() : copies_(std::make_unique<ScaledCopies>()) {}
FrameComposer::~FrameComposer() = default;

void FrameComposer::composeWhole(Texture& into) {
    Canvas canvas(into, *copies_);
    director().drawScene(canvas, Background);
}

const DamageRegion& FrameComposer::compose() {
    Director& d = director();
    const Size size = d.visibleSize();
    const int w = static_cast<int>(size.width), h = static_cast<int>(size.height);
    if (frame_.width() != w || frame_.height() != h) {
        frame_ = Texture::forOverwrite(w, h, {0, 0, w, h});  // composed whole below
        // The new texture holds no scene yet. Damage is added before takeDamage() below, so this
        // same call already draws all of it.
        unveiled_.reset();
        d.damageEverything();
    }
    scenesChanged_ = d.scenesAsked() - scenesAsked_;
    scenesAsked_ = d.scenesAsked();
    composed_ = d.takeDamage();
    composed_.clipTo({0, 0, w, h});
    if (const auto* fade = dynamic_cast<const TransitionFade*>(d.runningScene())) {
        return veilApart_ ? composeUnveiled(*fade) : composeFade(*fade);
    }
    veil_ = 0;
    keptScene_.reset();  // kept_ stays, for the next fade to swap with the frame
    if (composed_.empty()) return composed_;
    composeScene(d.runningScene(), frame_);
    unveiled_ = d.runningScene();
    return composed_;
}

const DamageRegion& FrameComposer::composeUnveiled(const TransitionFade& fade) {
    prepareDestination(fade);
    veil_ = fade.veil();
    if (!stillShows(unveiled_, fade.shown())) {
        composed_.clear();
        composed_.add({0, 0, frame_.width(), frame_.height()});
        unveiled_ = fade.shown();
    }
    if (!composed_.empty()) composeScene(fade.shown(), frame_);
    return composed_;
}

// An empty `was` equals no scene, not even a null one, so a texture that holds nothing is drawn
// whole.
bool FrameComposer::stillShows(std::optional<const Scene*> was, const Scene* scene) const {
    // A scene may be made where a freed one was; with at most one scene change since the
    // last compose, every scene `was` may name has lived alongside `scene`.
    return was == scene && scenesChanged_ <= 1;
}

void FrameComposer::prepareDestination(const TransitionFade& fade) {
    if (fade.shown() == fade.destination()) return;
    Canvas canvas(frame_, *copies_);
    const auto budget = static_cast<std::int64_t>(PrepareShare * frame_.width() * frame_.height());
    canvas.prepare([&] { fade.destination()->visit(canvas, Affine::identity()); }, budget);
}

void FrameComposer::composeScene(const Scene* scene, Texture& into) {
    const int w = into.width(), h = into.height();
    const PixelRect whole{0, 0, w, h};
    if (composed_.rectCount() > MaxRects) {
        composed_.snapToTiles(TileSide);
        // Tiles at the right and bottom edges can reach past the frame.
        composed_.clipTo(whole);
    }
    Canvas canvas(into, *copies_);
    if (static_cast<double>(composed_.area()) > WholeFrameShare * w * h) {
        // composed_ is widened too, as it must tell the caller what was really drawn.
        composed_.clear();
        composed_.add(whole);
    } else {
        canvas.keepInside(composed_);
    }
    canvas.drawLayered([&] {
        canvas.clear(Background);
        if (scene) scene->visit(canvas, Affine::identity());
    });
}

const DamageRegion& FrameComposer::composeFade(const TransitionFade& fade) {
    const int w = frame_.width(), h = frame_.height();
    const PixelRect whole{0, 0, w, h};
    const bool keptFits = kept_.width() == w && kept_.height() == h;
    if (!keptFits || !stillShows(keptScene_, fade.shown())) {
        if (stillShows(unveiled_, fade.shown())) {
            // The frame on show is the scene going, undarkened: it is kept as it stands and
            // needs only what changed since.
            std::swap(kept_, frame_);
            if (!keptFits) frame_ = Texture::forOverwrite(w, h, {0, 0, w, h});  // darkened whole below
        } else {
            if (!keptFits) kept_ = Texture::forOverwrite(w, h, {0, 0, w, h});  // composed whole below
            composed_.clear();
            composed_.add(whole);
        }
        keptScene_ = fade.shown();
        // An empty veil equals none, so the early return below cannot skip darkening the newly
        // kept scene.
        keptVeil_.reset();
    }
    // From here frame_ holds darkened pixels and must not be taken for a bare scene.
    unveiled_.reset();
    prepareDestination(fade);
    if (composed_.empty() && keptVeil_ == fade.veil()) return composed_;
    if (composed_.empty()) {
        copies_->nextFrame();  // as composing would
    } else {
        composeScene(fade.shown(), kept_);
    }
    darken(kept_, frame_, fade.veil());
    keptVeil_ = fade.veil();
    // A new veil alters pixels everywhere, so the whole frame is reported even where the scene
    // itself changed little or not at all.
    composed_.clear();
    composed_.add(whole);
    return composed_;
}

}  // namespace stage
