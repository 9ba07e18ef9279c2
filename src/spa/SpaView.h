#pragma once

#include <memory>

#include "shell/ScreenKit.h"
#include "shell/SettingsBar.h"
#include "stage/scene/layer.h"

class SpaView : public stage::Layer {
public:
    static std::unique_ptr<SpaView> create();
    static std::unique_ptr<stage::Scene> createScene();
    bool init() override;

private:
    ScreenRatios ratios_{};
    std::unique_ptr<SettingsBar> bar_;
};
