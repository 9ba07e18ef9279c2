#pragma once

#include <memory>

#include "dressup/WardrobeScreen.h"
#include "stage/scene/scene.h"

// The photo studio: the dress-up screen without a working wardrobe, in front of five
// backdrops that a button steps through.
class Photo_View : public WardrobeScreen {
public:
    Photo_View();
    static std::unique_ptr<Photo_View> create();
    static std::unique_ptr<stage::Scene> createScene();
    bool init() override;

private:
    void buildCorner() override;
    void nextBackdrop(stage::Vec2 location);

    stage::Sprite* backdropButton_ = nullptr;
    int backdropIndex_ = 0;  // the backdrop last chosen, 1 to 5; 0 before the first touch
};
