#pragma once

#include <memory>

#include "shell/ScreenKit.h"
#include "shell/SettingsBar.h"
#include "stage/scene/layer.h"

class Photo_View : public stage::Layer {
public:
    static std::unique_ptr<Photo_View> create();
    static std::unique_ptr<stage::Scene> createScene();
    bool init() override;

private:
    ScreenRatios ratios_{};
    std::unique_ptr<SettingsBar> bar_;
};
