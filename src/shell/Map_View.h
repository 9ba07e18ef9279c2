#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "kit/Navigation.h"
#include "kit/Screen.h"
#include "kit/ScreenKit.h"
#include "stage/base/geometry.h"
#include "stage/scene/scene.h"
#include "stage/scene/sprite.h"

// The map: a sign per activity. A sign records the activity in the activity flags and
// opens the character select a second later; home goes straight to the main menu.
class Map_View : public Screen {
public:
    static std::unique_ptr<Map_View> create();
    static std::unique_ptr<stage::Scene> createScene();
    bool init() override;

    // Opens the character select.
    void go_tonext(float dt);

    ScreenRatios ratios{};  // SCALE_RATIO_X, SCALE_RATIO_Y
    stage::Sprite* mapBg = nullptr;
    stage::Sprite* mapAnim = nullptr;
    std::vector<const ScreenRow*> activities;   // spa, makeup, dress-up, photo studio
    std::vector<stage::Sprite*> activityNames;  // their signs, named activityNames[1] …
    stage::Sprite* homeButton = nullptr;

private:
    bool touchBegan(const stage::Touch& touch) override;
    void touchMoved(const stage::Touch& touch) override;
    void home();
    void pick(std::size_t sign);
};
