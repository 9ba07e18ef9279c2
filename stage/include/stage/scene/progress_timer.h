#pragma once

#include <memory>
#include <string_view>

#include "stage/scene/sprite.h"

namespace stage {

// Shows part of a picture by a percentage. Bar type: `midpoint` is where the bar grows
// from and `barChangeRate` which axes it grows along; (0, 0) and (1, 0) grow from the
// left edge at full height.
class ProgressTimer : public Node {
public:
    enum class Type { Bar };

    explicit ProgressTimer(std::string_view file);
    static std::unique_ptr<ProgressTimer> create(std::string_view file) {
        return std::make_unique<ProgressTimer>(file);
    }

    void setType(Type type) { type_ = type; }
    [[nodiscard]] Type type() const { return type_; }
    void setMidpoint(Vec2 m);
    [[nodiscard]] Vec2 midpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r);
    [[nodiscard]] Vec2 barChangeRate() const { return rate_; }
    // Clamped to 0 … 100.
    void setPercentage(float percent);
    [[nodiscard]] float percentage() const { return percent_; }

    // The shown part of the picture, in picture pixels with y up.
    [[nodiscard]] Rect shownRegion() const;

    void draw(Canvas& canvas, const Affine& toTarget) const override;
    [[nodiscard]] Rect paintedRect() const override { return shownRegion().intersection(sprite_.paintedRect()); }
    [[nodiscard]] std::string pictureName() const override { return sprite_.textureName(); }
    [[nodiscard]] std::string describeExtra() const override;

private:
    Sprite sprite_;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0, 0};
    Vec2 rate_{1, 0};
    float percent_ = 0;
};

}  // namespace stage
