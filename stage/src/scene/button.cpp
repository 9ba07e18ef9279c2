/*
 * Turns touches on a picture into callback events and shares each gesture with the nearest scroll
 * view around the button. While tracking_ is set the button owns the gesture; once the view takes
 * the drag, scrolling_ replaces it and further moves go to the view. The hit test is made only
 * when a touch begins.
 */
#include "stage/scene/button.h"

#include "stage/input/touch.h"
#include "stage/render/canvas.h"
#include "stage/scene/scroll_view.h"

namespace stage::ui {
namespace {

ScrollView* enclosingScrollView(const Node& node) {
    for (Node* p = node.parent(); p; p = p->parent()) {
        if (auto* view = dynamic_cast<ScrollView*>(p)) return view;
    }
    return nullptr;
}

}  // namespace

Button::Button(std::string_view normalPicture) : picture_(normalPicture) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(picture_.contentSize());

    // The handlers capture this; the listener is registered for this node, and the node's
    // destructor removes it from the dispatcher.
    TouchListener listener;
    listener.swallow = true;
    listener.onBegan = [this](const Touch& touch) {
        if (!hitTest(touch.location)) return false;
        tracking_ = true;
        // The view follows the touch from its start, even though the button claims it, because
        // trackMoved later decides whether it has become a scroll.
        if (ScrollView* view = enclosingScrollView(*this)) view->trackBegan(touch);
        if (callback_) callback_(this, TouchEventType::Began);
        return true;
    };
    listener.onMoved = [this](const Touch& touch) {
        ScrollView* view = enclosingScrollView(*this);
        if (scrolling_) {
            view->trackMoved(touch);
            return;
        }
        if (!tracking_) return;
        if (view && view->trackMoved(touch)) {
            // The drag belongs to the list now: the button lets go, the list follows the rest of it.
            tracking_ = false;
            scrolling_ = true;
            if (callback_) callback_(this, TouchEventType::Canceled);
            return;
        }
        if (callback_) callback_(this, TouchEventType::Moved);
    };
    auto finish = [this](TouchEventType type) {
        if (ScrollView* view = enclosingScrollView(*this)) view->trackEnded();
        // Both flags are cleared before the callback, so the handler finds the button at rest.
        // After a drag went to the view, tracking_ is already false and no second Canceled is
        // sent.
        scrolling_ = false;
        if (!tracking_) return;
        tracking_ = false;
        if (callback_) callback_(this, type);
    };
    // Ended is reported even if the finger has left the button, so a handler cannot take it as
    // proof of a release inside.
    listener.onEnded = [finish](const Touch&) { finish(TouchEventType::Ended); };
    listener.onCancelled = [finish](const Touch&) { finish(TouchEventType::Canceled); };
    addTouchListener(std::move(listener));
}

void Button::loadTextureNormal(std::string_view file) {
    changeSelf([&] {
        picture_.setTexture(file);
        setContentSize(picture_.contentSize());
    });
}

bool Button::hitTest(Vec2 world) const {
    if (!touchEnabled_ || !isRunning()) return false;
    for (const Node* n = this; n; n = n->parent()) {
        if (!n->isVisible()) return false;
    }
    if (!worldBoundingBox().contains(world)) return false;
    // Every scroll view above counts, not just the nearest: a button scrolled out of an outer one
    // cannot be pressed either.
    for (Node* p = parent(); p; p = p->parent()) {
        if (auto* view = dynamic_cast<ScrollView*>(p); view && !view->containsWorld(world)) return false;
    }
    return true;
}

void Button::draw(Canvas& canvas, const Affine& toTarget) const {
    if (picture_.texture().empty() || opacity() == 0) return;
    canvas.drawTexture(picture_.texture(), toTarget, static_cast<float>(opacity()) / 255.0f, BlendFunc::Premultiplied);
}

}  // namespace stage::ui
