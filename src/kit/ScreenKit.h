#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "stage/action/actions.h"
#include "stage/director/director.h"
#include "stage/scene/scene.h"
#include "stage/scene/scroll_view.h"
#include "stage/scene/sprite.h"

// What every screen shares: the design grid, the factories, the standard button animations.

// The grid every screen is laid out on and the headless driver's points are given on.
// Scroll views are scaled onto the screen like every other node, so they are sized on it
// too: sized in screen points they would be scaled twice on any other screen.
inline constexpr stage::Size DesignGrid{768, 1024};

// The visible size and the two ratios of the design grid.
struct ScreenRatios {
    stage::Size visibleSize;
    float SCALE_RATIO_X;
    float SCALE_RATIO_Y;

    [[nodiscard]] static ScreenRatios current();
    // A design-grid point on the screen.
    [[nodiscard]] stage::Vec2 at(float x, float y) const { return {SCALE_RATIO_X * x, SCALE_RATIO_Y * y}; }
    // The scale that keeps a button's aspect ratio.
    [[nodiscard]] float uniform() const { return (SCALE_RATIO_X + SCALE_RATIO_Y) / 2; }
    [[nodiscard]] stage::Vec2 centre() const { return {visibleSize.width / 2, visibleSize.height / 2}; }
    // The screen the game was drawn for; some lists take other proportions on any other.
    [[nodiscard]] bool onDesignScreen() const { return visibleSize == DesignGrid; }
};

// create(): a built screen, or nothing when its build fails.
template <class Screen>
std::unique_ptr<Screen> createScreen() {
    auto screen = std::make_unique<Screen>();
    if (!screen->init()) return nullptr;
    return screen;
}

// createScene(): a new scene whose only child is a new screen.
template <class Screen>
std::unique_ptr<stage::Scene> createSceneWith() {
    auto scene = stage::Scene::create();
    if (auto screen = createScreen<Screen>()) scene->addChild(std::move(screen));
    return scene;
}

// A scroll view as the screens set theirs up: bouncing, taking touches, scaled with the two
// ratios, its lower-left corner at a design point; window and inner area on the design grid.
struct ScrollViewSetup {
    stage::ui::ScrollView::Direction direction;
    stage::Size window;
    stage::Size inner;
    stage::Vec2 at;
    std::string name;
    int z;
};
stage::ui::ScrollView* makeScrollView(stage::Node& parent, const ScreenRatios& ratios, ScrollViewSetup setup);

// A sprite named after the member that keeps it, so the headless driver finds it.
stage::Sprite* addSprite(stage::Node& parent, std::string_view file, std::string name, int z);

// Names a node after the member that keeps it; returns the node.
template <class T>
T* named(T* node, std::string name) {
    node->setName(std::move(name));
    return node;
}

// "name[i]", the name of an array element.
[[nodiscard]] std::string indexed(std::string_view name, int index);

// The press pulse: 0.1 s to 0.9 × the base scale and 0.1 s back.
[[nodiscard]] stage::TimedPtr pressPulse(float baseScale);
// The settings bar's slower pulse: 0.5 s to 0.95 × the base scale and 0.5 s back.
[[nodiscard]] stage::TimedPtr barPulse(float baseScale);
// The wobble every "more.png" button runs for as long as its screen lives.
[[nodiscard]] stage::ActionPtr moreWobble(const ScreenRatios& ratios);
// The 1 s fade every screen change but a few goes through.
void replaceWithFade(std::unique_ptr<stage::Scene> next);

// Pressed marker: a button that acts once is ready while its opacity is 255.
inline constexpr std::uint8_t ReadyOpacity = 255;
inline constexpr std::uint8_t UsedOpacity = 250;

// Whether a touch location lies in a node's bounding box.
[[nodiscard]] inline bool touched(const stage::Node* node, stage::Vec2 location) {
    return node->boundingBox().contains(location);
}
