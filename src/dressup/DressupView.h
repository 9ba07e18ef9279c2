#pragma once

#include <memory>

#include "dressup/WardrobeScreen.h"
#include "stage/scene/scene.h"

// The dress-up room: six wardrobe lists, then the finished look.
class DressupView : public WardrobeScreen {
public:
    DressupView();
    static std::unique_ptr<DressupView> create();
    static std::unique_ptr<stage::Scene> createScene();
};
