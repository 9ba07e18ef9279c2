#pragma once

#include <memory>

#include "stage/scene/layer.h"
#include "stage/scene/scene.h"

class levelscreen : public stage::Layer {
public:
    static std::unique_ptr<levelscreen> create();
    static std::unique_ptr<stage::Scene> createScene();
    bool init() override;
};
