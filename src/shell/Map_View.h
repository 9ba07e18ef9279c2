#pragma once

#include <memory>

#include "stage/scene/layer.h"
#include "stage/scene/scene.h"

class Map_View : public stage::Layer {
public:
    static std::unique_ptr<Map_View> create();
    static std::unique_ptr<stage::Scene> createScene();
    bool init() override;
};
