#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "stage/scene/sprite.h"

namespace stage::ui {

enum class TouchEventType { Began, Moved, Ended, Canceled };

// A pressable picture. A button is as large as its picture; its touch area is the
// picture's rectangle under the button's transform, and only where an enclosing
// scroll view shows it. Inside a scroll view a drag that starts on a button scrolls
// the view (and the button then gets Canceled).
class Button : public Node {
public:
    using Callback = std::function<void(Node* sender, TouchEventType type)>;

    explicit Button(std::string_view normalPicture);
    static std::unique_ptr<Button> create(std::string_view normalPicture) {
        return std::make_unique<Button>(normalPicture);
    }

    void loadTextureNormal(std::string_view file);
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    [[nodiscard]] bool isTouchEnabled() const { return touchEnabled_; }
    void addTouchEventListener(Callback callback) { callback_ = std::move(callback); }

    // Whether a world point lies in the touchable area now.
    [[nodiscard]] bool hitTest(Vec2 world) const;

    void draw(Canvas& canvas, const Affine& toTarget) const override;
    [[nodiscard]] Rect paintedRect() const override { return picture_.paintedRect(); }
    [[nodiscard]] std::string pictureName() const override { return picture_.textureName(); }

private:
    Sprite picture_;
    bool touchEnabled_ = false;
    bool tracking_ = false;
    bool scrolling_ = false;  // a drag from the button that the enclosing view has taken over
    Callback callback_;
};

}  // namespace stage::ui
