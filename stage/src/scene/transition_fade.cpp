#include "stage/scene/transition_fade.h"

#include <algorithm>
#include <cassert>

#include "stage/director/director.h"
#include "stage/render/canvas.h"

namespace stage {

TransitionFade::TransitionFade(float duration, std::unique_ptr<Scene> destination)
    : duration_(duration), destination_(std::move(destination)) {
    assert(destination_ && "transition: no destination scene");
}

void TransitionFade::beginWith(std::unique_ptr<Scene> outgoing) {
    outgoing_ = std::move(outgoing);
    // The scene being left is over: a timer it left pending must not act on the game any
    // more (and change scenes again under the fade). It stays on show, still.
    if (outgoing_ && outgoing_->isRunning()) outgoing_->onExit();
}

std::unique_ptr<Scene> TransitionFade::releaseDestination() {
    if (outgoing_ && outgoing_->isRunning()) outgoing_->onExit();
    outgoing_.reset();
    return std::move(destination_);
}

void TransitionFade::step(double dt) {
    elapsed_ = std::min<double>(duration_, elapsed_ + dt);
    // Nothing is damaged: the frame composer darkens the whole screen whenever the veil changes.
}

const Scene* TransitionFade::shown() const { return elapsed_ < duration_ / 2 ? outgoing_.get() : destination_.get(); }

float TransitionFade::veil() const {
    const double half = duration_ / 2;
    const double t = half > 0 ? (elapsed_ < half ? elapsed_ / half : (duration_ - elapsed_) / half) : 0;
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    destination_->onEnter();
}

void TransitionFade::onExit() {
    Scene::onExit();
    if (outgoing_ && outgoing_->isRunning()) outgoing_->onExit();
    if (destination_ && destination_->isRunning()) destination_->onExit();
}

void TransitionFade::visit(Canvas& canvas, const Affine& parentToTarget) const {
    if (const Scene* scene = shown()) scene->visit(canvas, parentToTarget);
    canvas.fill({0, 0, 0, veil()});
}

}  // namespace stage
