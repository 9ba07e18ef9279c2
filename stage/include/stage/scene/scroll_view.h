#pragma once

#include <functional>
#include <memory>

#include "stage/base/geometry.h"
#include "stage/scene/node.h"

namespace stage {
struct Touch;
}  // namespace stage

namespace stage::ui {

// A clipped window onto a larger inner container that the player drags. Anchored at
// its lower-left corner; its content size is the window. Add items to innerContainer().
class ScrollView : public Node {
public:
    enum class Direction { Vertical, Horizontal, Both };

    ScrollView();
    static std::unique_ptr<ScrollView> create() { return std::make_unique<ScrollView>(); }

    void setDirection(Direction d) { direction_ = d; }
    [[nodiscard]] Direction direction() const { return direction_; }
    void setBounceEnabled(bool on) { bounce_ = on; }
    [[nodiscard]] bool isBounceEnabled() const { return bounce_; }
    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }

    // The inner size is never smaller than the window; the top of the inner area
    // starts at the top of the window.
    void setInnerContainerSize(Size size);
    [[nodiscard]] Size innerContainerSize() const;
    [[nodiscard]] Node* innerContainer() const { return inner_; }

    // Called whenever the player moves the inner container: a drag, the settling after it.
    void setScrollCallback(std::function<void()> callback) { scrolled_ = std::move(callback); }

    // Whether a world point lies in the window.
    [[nodiscard]] bool containsWorld(Vec2 world) const;

    // Touches that began on a button inside: the view follows them, and answers
    // whether it has started scrolling.
    void trackBegan(const Touch& touch);
    bool trackMoved(const Touch& touch);
    void trackEnded();

    void visit(Canvas& canvas, const Affine& parentToTarget) const override;

private:
    void moveInnerTo(Vec2 position);
    void scrollBy(Vec2 delta);
    void settle(float dt);
    [[nodiscard]] Vec2 minOffset() const;

    Node* inner_ = nullptr;
    Direction direction_ = Direction::Vertical;
    bool bounce_ = false;
    bool touchEnabled_ = false;
    bool dragging_ = false;
    Vec2 dragStart_;
    std::function<void()> scrolled_;
};

}  // namespace stage::ui
