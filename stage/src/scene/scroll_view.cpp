/*
 * Lets a finger drag an inner container behind a clipped window. A touch goes through
 * trackBegan(), trackMoved() and trackEnded(); moves become scrollBy() calls, and with bounce on,
 * a timer then runs settle() until the container is back in range. The container's position is the
 * scroll state: on each axis it rests between minOffset() and 0.
 */
#include "stage/scene/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "stage/input/touch.h"
#include "stage/render/canvas.h"
#include "stage/render/renderer.h"

namespace stage::ui {
namespace {

// How far a finger moves before a touch on a button becomes a scroll.
constexpr float DragThreshold = 10;
constexpr const char* SettleKey = "stage.scrollview.settle";

}  // namespace

ScrollView::ScrollView() {
    inner_ = addChild(Node::create());

    TouchListener listener;
    listener.swallow = true;
    listener.onBegan = [this](const Touch& touch) {
        if (!touchEnabled_ || !isRunning()) return false;
        // A hidden ancestor hides this view too, though its own flag is still set.
        for (const Node* n = this; n; n = n->parent()) {
            if (!n->isVisible()) return false;
        }
        if (!containsWorld(touch.location)) return false;
        trackBegan(touch);
        return true;
    };
    listener.onMoved = [this](const Touch& touch) { trackMoved(touch); };
    listener.onEnded = [this](const Touch&) { trackEnded(); };
    listener.onCancelled = [this](const Touch&) { trackEnded(); };
    addTouchListener(std::move(listener));
}

void ScrollView::setInnerContainerSize(Size size) {
    const Size view = contentSize();
    const Size inner{std::max(size.width, view.width), std::max(size.height, view.height)};
    inner_->setContentSize(inner);
    // Starts with the tops aligned, y pointing up: a 1000 high container in a 300 high view sits
    // at y -700, which is also the lowest offset minOffset() allows.
    inner_->setPosition(0, view.height - inner.height);
}

Size ScrollView::innerContainerSize() const { return inner_->contentSize(); }

bool ScrollView::containsWorld(Vec2 world) const { return worldBoundingBox().contains(world); }

Vec2 ScrollView::minOffset() const {
    const Size view = contentSize();
    const Size inner = inner_->contentSize();
    // Capped at 0 so that a container smaller than the view gives an empty range, and never a
    // lower bound above the upper one, which std::clamp forbids.
    return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

void ScrollView::trackBegan(const Touch& touch) {
    dragging_ = false;
    dragStart_ = touch.location;
    // The finger takes over from a settle still running, which would otherwise pull the list away
    // under it.
    unschedule(SettleKey);
}

bool ScrollView::trackMoved(const Touch& touch) {
    const bool horizontal = direction_ != Direction::Vertical;
    const bool vertical = direction_ != Direction::Horizontal;
    if (!dragging_) {
        const Vec2 d = touch.location - dragStart_;
        // Only movement along an axis that can scroll counts, so a sideways swipe never starts a
        // vertical list.
        dragging_ = (horizontal && std::abs(d.x) > DragThreshold) || (vertical && std::abs(d.y) > DragThreshold);
        if (!dragging_) return false;
    }
    // Finger movement is in world points; the container moves in this view's units.
    const Affine world = nodeToWorldTransform();
    // World length of one unit along each axis. In a view shown at double size a 10 point move
    // scrolls by 5 units; a scale of zero scrolls by nothing.
    const float sx = std::hypot(world.a, world.b);
    const float sy = std::hypot(world.c, world.d);
    // Only the step since the last event, so the list does not catch up on the distance spent
    // reaching the threshold.
    const Vec2 d = touch.location - touch.previousLocation;
    scrollBy({horizontal && sx > 0 ? d.x / sx : 0, vertical && sy > 0 ? d.y / sy : 0});
    return true;
}

void ScrollView::trackEnded() {
    dragging_ = false;
    if (bounce_) schedule([this](float dt) { settle(dt); }, 0, SettleKey);
}

void ScrollView::moveInnerTo(Vec2 p) {
    inner_->setPosition(p);
    if (scrolled_) scrolled_();
}

void ScrollView::scrollBy(Vec2 delta) {
    const Vec2 low = minOffset();
    Vec2 p = inner_->position();
    if (!bounce_) {
        p.x = std::clamp(p.x + delta.x, low.x, 0.0f);
        p.y = std::clamp(p.y + delta.y, low.y, 0.0f);
        moveInnerTo(p);
        return;
    }
    // Past an edge the list follows the finger at half speed, up to a third of the window.
    const Size view = contentSize();
    auto follow = [](float pos, float d, float lo, float limit) {
        // Judged by the position before the step. In a view 300 wide, a list at 20 dragged by 10
        // goes to 25, and stops at 100.
        const bool outside = pos > 0 || pos < lo;
        const float next = pos + (outside ? d / 2 : d);
        return std::clamp(next, lo - limit, limit);
    };
    p.x = follow(p.x, delta.x, low.x, view.width / 3);
    p.y = follow(p.y, delta.y, low.y, view.height / 3);
    moveInnerTo(p);
}

void ScrollView::settle(float dt) {
    const Vec2 low = minOffset();
    const Vec2 p = inner_->position();
    const Vec2 target{std::clamp(p.x, low.x, 0.0f), std::clamp(p.y, low.y, 0.0f)};
    const Vec2 gap = target - p;
    // The approach below slows as it nears the target, so the last half unit is jumped and the
    // timer ends.
    if (std::abs(gap.x) < 0.5f && std::abs(gap.y) < 0.5f) {
        moveInnerTo(target);
        unschedule(SettleKey);
        return;
    }
    // Closes a share of the gap: at 1/60 s a fifth, so 50 becomes 40. The cap at 1 keeps a long
    // frame from overshooting.
    moveInnerTo(p + gap * std::min(1.0f, dt * 12));
}

void ScrollView::visit(Canvas& canvas, const Affine& parentToTarget) const {
    if (!isVisible()) return;
    const Rect window = (parentToTarget * nodeToParentTransform()).apply(Rect{{}, contentSize()});
    canvas.pushClip(window);
    drawTree(*this, canvas, parentToTarget);
    canvas.popClip();
}

}  // namespace stage::ui
