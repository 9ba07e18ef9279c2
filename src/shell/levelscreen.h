#pragma once

#include <array>
#include <memory>
#include <optional>

#include "kit/Navigation.h"
#include "kit/Screen.h"
#include "kit/ScreenKit.h"
#include "stage/base/geometry.h"
#include "stage/scene/scene.h"
#include "stage/scene/sprite.h"

// The character select: a girl's name plate stores her in Is_Charecter, and a second
// later the activity picked on the map opens. Home leads back to the map.
class levelscreen : public Screen {
public:
    static std::unique_ptr<levelscreen> create();
    static std::unique_ptr<stage::Scene> createScene();
    bool init() override;

    // Opens the activity the map's flags name; none set, the screen stays.
    void go_tonext(float dt);

    ScreenRatios ratios{};  // SCALE_RATIO_X, SCALE_RATIO_Y
    stage::Sprite* levelBg = nullptr;
    std::array<stage::Sprite*, 4> characterImages{};  // named characterImages[1] … [4]
    std::array<stage::Sprite*, 4> characterNames{};   // named characterNames[1] … [4]
    stage::Sprite* homeButton = nullptr;
    stage::Sprite* moreButton = nullptr;
    int touchCount = 0;  // numbers the touch-ended log lines

private:
    bool touchBegan(const stage::Touch& touch) override;
    void touchEnded(const stage::Touch& touch) override;
    void home();
    void choose(int girl);
    // The activity the map's flags name, if any.
    [[nodiscard]] static std::optional<ScreenId> nextActivity();
};
