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
        frame_ = Texture(w, h);
        d.damageEverything();
    }
    composed_ = d.takeDamage();
    composed_.clipTo({0, 0, w, h});
    if (const auto* fade = dynamic_cast<const TransitionFade*>(d.runningScene())) {
        if (veilApart_) return composeUnveiled(*fade);
        unveiled_ = nullptr;
        return composeFade(*fade);
    }
    veil_ = 0;
    if (keptScene_) {
        kept_ = Texture();
        keptScene_.reset();
    }
    if (composed_.empty()) return composed_;
    composeScene(d.runningScene(), frame_);
    unveiled_ = d.runningScene();
    return composed_;
}

const DamageRegion& FrameComposer::composeUnveiled(const TransitionFade& fade) {
    prepareDestination(fade);
    veil_ = fade.veil();
    if (fade.shown() != unveiled_) {
        composed_.clear();
        composed_.add({0, 0, frame_.width(), frame_.height()});
        unveiled_ = fade.shown();
    }
    if (!composed_.empty()) composeScene(fade.shown(), frame_);
    return composed_;
}

void FrameComposer::prepareDestination(const TransitionFade& fade) {
    if (fade.shown() == fade.destination()) return;
    Canvas canvas(frame_, *copies_);
    canvas.prepare([&] { fade.destination()->visit(canvas, Affine::identity()); });
}

void FrameComposer::composeScene(const Scene* scene, Texture& into) {
    const int w = into.width(), h = into.height();
    const PixelRect whole{0, 0, w, h};
    if (composed_.rectCount() > MaxRects) {
        composed_.snapToTiles(TileSide);
        composed_.clipTo(whole);
    }
    Canvas canvas(into, *copies_);
    if (static_cast<double>(composed_.area()) > WholeFrameShare * w * h) {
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
    const PixelRect whole{0, 0, frame_.width(), frame_.height()};
    if (!keptScene_ || *keptScene_ != fade.shown() || kept_.width() != whole.width() ||
        kept_.height() != whole.height()) {
        if (kept_.width() != whole.width() || kept_.height() != whole.height())
            kept_ = Texture(whole.width(), whole.height());
        keptScene_ = fade.shown();
        composed_.clear();
        composed_.add(whole);
    }
    prepareDestination(fade);
    if (composed_.empty() && fade.veil() == keptVeil_) return composed_;
    if (composed_.empty()) {
        copies_->nextFrame();  // as composing would
    } else {
        composeScene(fade.shown(), kept_);
    }
    darken(kept_, frame_, fade.veil());
    keptVeil_ = fade.veil();
    composed_.clear();
    composed_.add(whole);
    return composed_;
}

}  // namespace stage
