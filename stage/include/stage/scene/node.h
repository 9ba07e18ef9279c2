#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "stage/base/affine.h"
#include "stage/base/geometry.h"

namespace stage {

class Action;
class Canvas;
struct TouchListener;

// A node of the scene graph. A node owns its children; everyone else keeps plain
// pointers, valid for as long as the node lives. When a node goes, its actions,
// timers and touch listeners go with it.
class Node {
public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    static std::unique_ptr<Node> create() { return std::make_unique<Node>(); }

    // --- tree ---------------------------------------------------------------------
    // Adds a child drawn at `z`; equal z draw in the order added. Returns the child.
    template <class T>
    T* addChild(std::unique_ptr<T> child, int z = 0) {
        T* raw = child.get();
        adopt(std::unique_ptr<Node>(std::move(child)), z);
        return raw;
    }
    // Destroys this node (and its children). It must have a parent.
    void removeFromParent();
    void removeAllChildren();
    [[nodiscard]] Node* parent() const { return parent_; }
    // Children in drawing order.
    [[nodiscard]] const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    // The first node named `name` below this one, depth first in drawing order.
    [[nodiscard]] Node* findByName(std::string_view name) const;

    [[nodiscard]] int localZOrder() const { return z_; }
    // Moves the node among its siblings; a changed z puts it last among its new equals.
    void setLocalZOrder(int z);

    // --- placement ----------------------------------------------------------------
    // Every change to what a node shows marks the screen area it covered before and
    // covers after as damaged (see Director::damage), so only that is composed again.
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    [[nodiscard]] Vec2 position() const { return position_; }
    void setAnchorPoint(Vec2 a);
    [[nodiscard]] Vec2 anchorPoint() const { return anchor_; }
    void setContentSize(Size s);
    [[nodiscard]] Size contentSize() const { return contentSize_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float s) { setScale(s, scaleY_); }
    void setScaleY(float s) { setScale(scaleX_, s); }
    [[nodiscard]] float scaleX() const { return scaleX_; }
    [[nodiscard]] float scaleY() const { return scaleY_; }
    // Degrees, clockwise.
    void setRotation(float degrees);
    [[nodiscard]] float rotation() const { return rotation_; }
    void setOpacity(std::uint8_t o);
    [[nodiscard]] std::uint8_t opacity() const { return opacity_; }
    void setVisible(bool v);
    [[nodiscard]] bool isVisible() const { return visible_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& name() const { return name_; }

    [[nodiscard]] Affine nodeToParentTransform() const;
    [[nodiscard]] Affine nodeToWorldTransform() const;
    [[nodiscard]] Vec2 convertToNodeSpace(Vec2 world) const;
    // The axis-aligned box of the transformed content rect, in the parent's coordinates.
    // A node of zero scale or zero size has an empty box.
    [[nodiscard]] Rect boundingBox() const;
    [[nodiscard]] Rect worldBoundingBox() const;

    // --- actions and timers (they run only while the node is in the running scene) --
    Action* runAction(std::unique_ptr<Action> action);
    void stopAllActions();
    [[nodiscard]] std::size_t numberOfRunningActions() const;

    // A repeating timer under `key`; scheduling a key again only changes its interval.
    void schedule(std::function<void(float)> callback, float interval, std::string key);
    // A one-shot timer under `key`; while it is pending, scheduling it again keeps the
    // original deadline.
    void scheduleOnce(std::function<void(float)> callback, float delay, std::string key);
    void unschedule(std::string_view key);
    [[nodiscard]] bool isScheduled(std::string_view key) const;

    // --- touch --------------------------------------------------------------------
    // Touch listeners get touches in scene-graph priority: the node drawn on top first.
    void addTouchListener(TouchListener listener);

    // --- lifecycle ----------------------------------------------------------------
    [[nodiscard]] bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();

    // --- drawing ------------------------------------------------------------------
    // Draws this node alone; `toTarget` maps its content space into the canvas.
    virtual void draw(Canvas& canvas, const Affine& toTarget) const;
    // Draws the node and its children (see drawTree).
    virtual void visit(Canvas& canvas, const Affine& parentToTarget) const;
    // The rectangle draw() paints, in content space; empty for a node that paints nothing.
    [[nodiscard]] virtual Rect paintedRect() const { return {}; }
    // The box this node alone paints in a target, given the transform of its parent's space.
    [[nodiscard]] virtual Rect paintedBox(const Affine& parentToTarget) const;

    // --- description, for the headless driver's node lines -------------------------
    // The class name without namespaces ("Sprite", "HelloWorld").
    [[nodiscard]] virtual std::string typeName() const;
    // The picture file the node shows, or empty.
    [[nodiscard]] virtual std::string pictureName() const { return {}; }
    // Extra fields for the node line, each starting with a blank (` text="…"`).
    [[nodiscard]] virtual std::string describeExtra() const { return {}; }

protected:
    void adopt(std::unique_ptr<Node> child, int z);

    // The transform of the parent's space to the screen while this node is shown (in the
    // running scene, it and every ancestor visible); nothing otherwise.
    [[nodiscard]] std::optional<Affine> shownParentToWorld() const;
    // Marks what this node alone, or it with its children, shows now as damaged.
    void damageSelf() const;
    void damageTree() const;
    // Runs a change between marking the area shown before and the area shown after.
    template <class Change>
    void changeSelf(Change&& change) {
        damageSelf();
        change();
        damageSelf();
    }
    template <class Change>
    void changeTree(Change&& change) {
        damageTree();
        change();
        damageTree();
    }

private:
    void sortChildren();

    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    int z_ = 0;
    std::uint64_t arrival_ = 0;
    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    std::uint8_t opacity_ = 255;
    bool visible_ = true;
    bool running_ = false;
    std::string name_;
};

}  // namespace stage
