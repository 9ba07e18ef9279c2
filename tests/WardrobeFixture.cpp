/*
 * Looks up nodes by name in the running scene to answer the tests' questions, and turns screen
 * points into taps. Positions to compare are given in design units and scaled by the current
 * ratios.
 */
#include "WardrobeFixture.h"

#include <cmath>

#include "stage/director/director.h"

using namespace stage;

bool WardrobeFixture::isAt(std::string_view name, Vec2 design) const {
    const Vec2 expected = ratios().at(design.x, design.y);
    const Vec2 actual = node(name).position();
    return std::abs(actual.x - expected.x) < 0.01f && std::abs(actual.y - expected.y) < 0.01f;
}

bool WardrobeFixture::onScreen(std::string_view name) const {
    const Size size = director().visibleSize();
    const Rect box = node(name).worldBoundingBox();
    return !box.empty() && box.intersects(Rect{{}, size});
}

std::string WardrobeFixture::pictureIfBuilt(std::string_view name) const {
    const Node* found = director().activeScene()->findByName(name);
    return found ? found->pictureName() : std::string();
}

int WardrobeFixture::sparkles() const {
    int n = 0;
    for (const auto& child : layer()->children()) n += child->name() == "starBurst";
    return n;
}

void WardrobeFixture::tapScreenPoint(Vec2 point) {
    // tap takes design units, so the ratio is divided out: at a ratio of 2, screen x 300 is tapped
    // as 150.
    tap(point.x / ratios().SCALE_RATIO_X, point.y / ratios().SCALE_RATIO_Y);
}
