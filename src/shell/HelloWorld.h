#pragma once

#include <memory>

#include "kit/Screen.h"
#include "kit/ScreenKit.h"
#include "stage/base/geometry.h"
#include "stage/scene/scene.h"
#include "stage/scene/sprite.h"

// The title screen: play (to the map), the sound switch and more; the rest moves by itself.
class HelloWorld : public Screen {
public:
    static std::unique_ptr<HelloWorld> create();
    static std::unique_ptr<stage::Scene> createScene();
    bool init() override;

    ScreenRatios ratios{};  // SCALE_RATIO_X, SCALE_RATIO_Y
    stage::Sprite* menuBg = nullptr;
    stage::Sprite* menuCharacter = nullptr;
    stage::Sprite* playButton = nullptr;
    stage::Sprite* moreButton = nullptr;
    stage::Sprite* soundButton = nullptr;
    stage::Sprite* logoSprite = nullptr;
    stage::Sprite* treeSprite = nullptr;
    stage::Sprite* albumButton = nullptr;

private:
    bool touchBegan(const stage::Touch& touch) override;
    void touchMoved(const stage::Touch& touch) override;
    void play();
    void switchSoundButton();
    void more();
    void album();
};
