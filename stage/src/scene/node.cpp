/*
 * Holds the scene tree: a node owns its children, keeps them sorted for drawing and places them
 * relative to itself. Property setters skip equal values and pass real changes through changeSelf
 * or changeTree, depending on whether the children are affected. Entering and leaving the running
 * scene spread from parent to children. Actions, timers and touch listeners live in the director's
 * managers under the node's address, so the destructor has to withdraw them.
 */
#include "stage/scene/node.h"

#include <cxxabi.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <typeinfo>

#include "stage/action/action.h"
#include "stage/director/director.h"
#include "stage/input/touch.h"
#include "stage/render/renderer.h"

namespace stage {
namespace {

std::uint64_t nextArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

}  // namespace

Node::Node() : arrival_(nextArrival()) {}

Node::~Node() {
    // Children go first, while this node's members still exist, and each withdraws its own
    // registrations. Any entry left in a manager would refer to a destroyed node.
    children_.clear();
    Director& d = director();
    d.actionManager().removeAllFor(*this);
    d.scheduler().unscheduleAllFor(*this);
    d.touchDispatcher().removeAllFor(*this);
}

void Node::adopt(std::unique_ptr<Node> child, int z) {
    assert(child && "node: adding a null child");
    assert(!child->parent_ && "node: the child already has a parent");
    Node* raw = child.get();
    raw->parent_ = this;
    raw->z_ = z;
    raw->arrival_ = nextArrival();
    children_.push_back(std::move(child));
    sortChildren();
    // The child is linked and sorted before it enters, so its onEnter can already use its parent.
    // Damage comes last because a node that is not running reports none.
    if (running_) raw->onEnter();
    raw->damageTree();
}

void Node::sortChildren() {
    std::stable_sort(children_.begin(), children_.end(), [](const auto& l, const auto& r) {
        // Lower z comes first and equal z keeps the order of arrival: (z 1, arrival 5), (z 0,
        // arrival 7), (z 0, arrival 6) sort to arrivals 6, 7, 5.
        return l->z_ != r->z_ ? l->z_ < r->z_ : l->arrival_ < r->arrival_;
    });
}

void Node::removeFromParent() {
    assert(parent_ && "node: removing a node that has no parent");
    Node* parent = parent_;
    auto it = std::find_if(parent->children_.begin(), parent->children_.end(),
                           [this](const auto& c) { return c.get() == this; });
    assert(it != parent->children_.end());
    // The area must be reported before onExit, while the node still counts as running and its
    // parents give its place in the world.
    damageTree();
    if (running_) onExit();
    // Ownership is taken out before the slot is erased, so the node is destroyed at the end of
    // this function, after the list is whole again. The caller must not touch the node afterwards.
    std::unique_ptr<Node> doomed = std::move(*it);
    parent->children_.erase(it);
}

void Node::removeAllChildren() {
    for (auto& c : children_) c->damageTree();
    if (running_) {
        for (auto& c : children_) c->onExit();
    }
    children_.clear();
}

Node* Node::findByName(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
        // The search goes depth first: a match deep under an earlier child wins over a later
        // direct child. The node itself is not tested.
        if (Node* found = c->findByName(name)) return found;
    }
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == z_) return;
    changeTree([&] {
        z_ = z;
        // A new arrival number puts the node after its siblings of the same z, as if it had just
        // been added.
        arrival_ = nextArrival();
        if (parent_) parent_->sortChildren();
    });
}

void Node::setPosition(Vec2 p) {
    if (p != position_) changeTree([&] { position_ = p; });
}

void Node::setAnchorPoint(Vec2 a) {
    if (a != anchor_) changeTree([&] { anchor_ = a; });
}

void Node::setContentSize(Size s) {
    if (s != contentSize_) changeTree([&] { contentSize_ = s; });
}

void Node::setScale(float sx, float sy) {
    if (sx != scaleX_ || sy != scaleY_) changeTree([&] { scaleX_ = sx, scaleY_ = sy; });
}

void Node::setRotation(float degrees) {
    if (degrees != rotation_) changeTree([&] { rotation_ = degrees; });
}

void Node::setOpacity(std::uint8_t o) {
    // Opacity is each node's own: children keep theirs.
    if (o != opacity_) changeSelf([&] { opacity_ = o; });
}

void Node::setVisible(bool v) {
    if (v != visible_) changeTree([&] { visible_ = v; });
}

// The parent's transform to the world, or nothing when the node is not running or it or an
// ancestor is hidden; the damage functions then report no area.
std::optional<Affine> Node::shownParentToWorld() const {
    if (!running_ || !visible_) return std::nullopt;
    for (const Node* p = parent_; p; p = p->parent_)
        if (!p->visible_) return std::nullopt;
    return parent_ ? parent_->nodeToWorldTransform() : Affine::identity();
}

void Node::damageSelf() const {
    if (const auto parentToWorld = shownParentToWorld()) director().damage(paintedBox(*parentToWorld));
}

void Node::damageTree() const {
    if (const auto parentToWorld = shownParentToWorld())
        forEachPaintedBox(*this, *parentToWorld, [](const Rect& box) { director().damage(box); });
}

Rect Node::paintedBox(const Affine& parentToTarget) const {
    return (parentToTarget * nodeToParentTransform()).apply(paintedRect());
}

Affine Node::nodeToParentTransform() const {
    const double radians = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
    const auto cosine = static_cast<float>(std::cos(radians));
    const auto sine = static_cast<float>(std::sin(radians));
    // Positive angles turn clockwise with y up: at 90 degrees and scale 1 the x axis maps to (0,
    // -1).
    Affine m{cosine * scaleX_, -sine * scaleX_, sine * scaleY_, cosine * scaleY_, 0, 0};
    const Vec2 anchor{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // The translation puts the anchor exactly on position_. With size 100x50, anchor (0.5, 0.5),
    // scale 2, no rotation and position (200, 100), the anchor is (50, 25) and the translation
    // (100, 50), so the box spans x 100 to 300 and y 50 to 150.
    m.tx = position_.x - (m.a * anchor.x + m.c * anchor.y);
    m.ty = position_.y - (m.b * anchor.x + m.d * anchor.y);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Each parent is multiplied on the left, so the node's own transform is applied first and the
    // root's last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const { return nodeToWorldTransform().inverse().apply(world); }

Rect Node::boundingBox() const { return nodeToParentTransform().apply(Rect{{}, contentSize_}); }

Rect Node::worldBoundingBox() const { return nodeToWorldTransform().apply(Rect{{}, contentSize_}); }

Action* Node::runAction(std::unique_ptr<Action> action) {
    Director& d = director();
    // The manager takes ownership; the returned pointer is only borrowed.
    return d.actionManager().add(*this, std::move(action), d.time());
}

void Node::stopAllActions() { director().actionManager().removeAllFor(*this); }

std::size_t Node::numberOfRunningActions() const { return director().actionManager().countFor(*this); }

void Node::schedule(std::function<void(float)> callback, float interval, std::string key) {
    Director& d = director();
    d.scheduler().schedule(*this, std::move(callback), interval, std::move(key), false, d.time());
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, std::string key) {
    Director& d = director();
    d.scheduler().schedule(*this, std::move(callback), delay, std::move(key), true, d.time());
}

void Node::unschedule(std::string_view key) { director().scheduler().unschedule(*this, key); }

bool Node::isScheduled(std::string_view key) const { return director().scheduler().isScheduled(*this, key); }

void Node::addTouchListener(TouchListener listener) { director().touchDispatcher().add(*this, std::move(listener)); }

void Node::onEnter() {
    running_ = true;
    // Children may be added by a child's onEnter; index, don't iterate.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        // A child added during this loop has already been entered by adopt, since running_ is set;
        // the check keeps it from entering twice.
        if (!children_[i]->running_) children_[i]->onEnter();
    }
}

void Node::onExit() {
    running_ = false;
    for (auto& c : children_) {
        if (c->running_) c->onExit();
    }
}

void Node::draw(Canvas&, const Affine&) const {}

void Node::visit(Canvas& canvas, const Affine& parentToTarget) const { drawTree(*this, canvas, parentToTarget); }

std::string Node::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangled name is allocated with malloc, so it is freed here, after the copy; freeing
    // null does nothing.
    std::free(demangled);
    // stage::ui::Button is shortened to Button.
    const auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace stage
