#pragma once

#include <array>
#include <memory>

#include "kit/Screen.h"
#include "kit/ScreenKit.h"
#include "stage/scene/label.h"
#include "stage/scene/layer.h"
#include "stage/scene/progress_timer.h"
#include "stage/scene/scene.h"
#include "stage/scene/sprite.h"

// The loading screen, and the router: whoever wants a screen behind it sets IS_Level
// and replaces the running scene with this one. The bar fills in about ten seconds
// (nothing is really loaded), then the screen IS_Level names opens.
class LoadingScreen : public Screen {
public:
    static std::unique_ptr<LoadingScreen> create();
    static std::unique_ptr<stage::Scene> createScene();
    bool init() override;

    // One step of the bar, every 0.1 s.
    void loadingProcess(float dt);
    // Opens the screen IS_Level names.
    void replaceScreen(float dt);

    ScreenRatios ratios{};  // SCALE_RATIO_X, SCALE_RATIO_Y
    stage::Sprite* loadingBg = nullptr;
    stage::Sprite* loadingPortrait = nullptr;
    std::array<stage::Sprite*, 3> loadingDots{};  // named loadingDots[1] … [3]
    stage::Sprite* barFrame = nullptr;
    stage::ProgressTimer* progressBar = nullptr;
    int percent = 0;  // the last percentage shown
    stage::Label* percentLabel = nullptr;

private:
    void touchMoved(const stage::Touch& touch) override;
};
