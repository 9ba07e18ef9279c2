/*
 * Runs the elementary actions on a node: start() takes the node's current value as the origin, and
 * update() sets the blend between origin and goal for a given progress. As the origin is read at
 * start and not at construction, a step in a sequence carries on from wherever the step before it
 * left the node.
 */
#include <cmath>

#include "stage/action/actions.h"
#include "stage/scene/node.h"

namespace stage {

void MoveTo::start(Node& target) {
    TimedAction::start(target);
    from_ = target.position();
}

void MoveTo::update(float progress) { target()->setPosition(from_ + (to_ - from_) * progress); }

void ScaleTo::start(Node& target) {
    TimedAction::start(target);
    fromX_ = target.scaleX();
    fromY_ = target.scaleY();
}

void ScaleTo::update(float progress) {
    target()->setScale(fromX_ + (toX_ - fromX_) * progress, fromY_ + (toY_ - fromY_) * progress);
}

void RotateTo::start(Node& target) {
    TimedAction::start(target);
    from_ = std::fmod(target.rotation(), 360.0f);
    // From 350 to 10 the raw difference of -340 becomes 20, so the node takes the short way round.
    delta_ = std::fmod(to_ - from_, 360.0f);
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float progress) { target()->setRotation(from_ + delta_ * progress); }

void RotateBy::start(Node& target) {
    TimedAction::start(target);
    from_ = target.rotation();
}

void RotateBy::update(float progress) { target()->setRotation(from_ + delta_ * progress); }

void FadeTo::start(Node& target) {
    TimedAction::start(target);
    from_ = target.opacity();
}

void FadeTo::update(float progress) {
    // Rounded, as a bare cast drops the fraction: half way from 255 to 0 gives 128.
    target()->setOpacity(static_cast<std::uint8_t>(std::lround(from_ + (to_ - from_) * progress)));
}

void Show::update(float) { target()->setVisible(true); }

void Hide::update(float) { target()->setVisible(false); }

void CallFunc::update(float) { fn_(); }

}  // namespace stage
