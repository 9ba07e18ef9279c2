#pragma once

#include <memory>

#include "stage/scene/layer.h"
#include "stage/scene/scene.h"

class HelloWorld : public stage::Layer {
public:
    static std::unique_ptr<HelloWorld> create();
    static std::unique_ptr<stage::Scene> createScene();
    bool init() override;
};
