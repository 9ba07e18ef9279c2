/*
 * Shows the part of a sprite's picture that a percentage uncovers, as a bar that grows from a
 * chosen midpoint. The setters go through changeSelf() only when a value really differs, and
 * shownRegion() turns the three settings into the rectangle that draw() cuts out.
 */
#include "stage/scene/progress_timer.h"

#include <algorithm>
#include <cstdio>

#include "stage/render/canvas.h"

namespace stage {

ProgressTimer::ProgressTimer(std::string_view file) : sprite_(file) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(sprite_.contentSize());
}

void ProgressTimer::setPercentage(float percent) {
    const float clamped = std::clamp(percent, 0.0f, 100.0f);
    if (clamped != percent_) changeSelf([&] { percent_ = clamped; });
}

void ProgressTimer::setMidpoint(Vec2 m) {
    if (m != midpoint_) changeSelf([&] { midpoint_ = m; });
}

void ProgressTimer::setBarChangeRate(Vec2 r) {
    if (r != rate_) changeSelf([&] { rate_ = r; });
}

Rect ProgressTimer::shownRegion() const {
    const Size full = contentSize();
    const float t = percent_ / 100.0f;
    // Along each axis the bar covers rate·t + (1 − rate) of the picture, around the midpoint.
    const float fx = rate_.x * t + (1 - rate_.x);
    const float fy = rate_.y * t + (1 - rate_.y);
    const float w = full.width * fx;
    const float h = full.height * fy;
    // The midpoint shares out the uncovered rest. A picture 200 wide at 25 percent and rate 1
    // shows 50: from x 0 with midpoint 0, from 75 with 0.5, from 150 with 1. Rate 0 shows the full
    // width at any percentage.
    const float x = (full.width - w) * midpoint_.x;
    const float y = (full.height - h) * midpoint_.y;
    return {{x, y}, {w, h}};
}

void ProgressTimer::draw(Canvas& canvas, const Affine& toTarget) const {
    const Rect region = shownRegion();
    if (region.empty() || sprite_.texture().empty() || opacity() == 0) return;
    // Shifted by the region's corner, so the part stays where it sits in the full picture.
    const Affine toRegion = toTarget * Affine::translation(region.origin.x, region.origin.y);
    canvas.drawTexture(sprite_.texture(), toRegion, static_cast<float>(opacity()) / 255.0f, BlendFunc::Premultiplied,
                       region);
}

std::string ProgressTimer::describeExtra() const {
    char text[32];
    std::snprintf(text, sizeof text, " percent=%g", static_cast<double>(percent_));
    return text;
}

}  // namespace stage
