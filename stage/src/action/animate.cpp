/*
 * Shows a list of picture files one after another on a sprite, each for the same delay. All
 * textures are loaded in the constructor, so update only swaps them.
 */
#include <algorithm>
#include <cassert>

#include "stage/action/actions.h"
#include "stage/director/director.h"
#include "stage/scene/sprite.h"

namespace stage {

Animate::Animate(std::vector<std::string> frames, double delay)
    : TimedAction(delay * static_cast<double>(frames.size())), frames_(std::move(frames)) {
    assert(!frames_.empty() && "animate: no frames");
    for (const auto& f : frames_) textures_.push_back(director().textureCache().load(f));
}

void Animate::start(Node& target) {
    assert(dynamic_cast<Sprite*>(&target) && "animate: the target is not a sprite");
    TimedAction::start(target);
    // No frame has this index, so update(0) is sure to put the first picture up at once.
    shown_ = -1;
    update(0);
}

void Animate::update(float progress) {
    const int count = static_cast<int>(frames_.size());
    // With 4 frames, progress 0.5 gives frame 2, while progress 1 gives 4 and is held at 3, the
    // last.
    const int frame = std::min(count - 1, static_cast<int>(progress * static_cast<float>(count)));
    if (frame == shown_) return;
    shown_ = frame;
    static_cast<Sprite*>(target())->setTexture(textures_[static_cast<std::size_t>(frame)],
                                               frames_[static_cast<std::size_t>(frame)]);
}

}  // namespace stage
