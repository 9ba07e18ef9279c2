#pragma once

#include <memory>
#include <vector>

#include "album/Camera.h"
#include "dressup/Wardrobe.h"
#include "dressup/WardrobeVariant.h"
#include "kit/Screen.h"
#include "kit/ScreenKit.h"
#include "kit/SettingsBar.h"
#include "stage/scene/sprite.h"

// The full-length girl with her makeup and outfit, the wardrobe, and the settings bar with
// its show button that turns the screen into the final view of the finished look. The
// dress-up screen and the photo studio are its two variants.
class WardrobeScreen : public Screen {
public:
    bool init() override;
    [[nodiscard]] Camera& camera() { return *camera_; }

protected:
    explicit WardrobeScreen(WardrobeVariant variant) : variant_(std::move(variant)) {}

    // The node in the top corner of the build's order, above everything but the sparkles.
    virtual void buildCorner();

    [[nodiscard]] const ScreenRatios& ratios() const { return ratios_; }
    [[nodiscard]] SettingsBar& bar() { return *bar_; }
    [[nodiscard]] stage::Sprite& background() { return *background_; }

private:
    [[nodiscard]] Wardrobe::WornSprites buildGirl();
    void showFinalView();
    // The girl, her look, the backdrop and the sparkles: what a picture of the look shows.
    [[nodiscard]] bool inPicture(const stage::Node& node) const;
    bool touchBegan(const stage::Touch& touch) override;
    void touchMoved(const stage::Touch& touch) override;

    WardrobeVariant variant_;
    ScreenRatios ratios_{};
    std::unique_ptr<SettingsBar> bar_;
    std::unique_ptr<Wardrobe> wardrobe_;
    std::unique_ptr<Camera> camera_;
    std::vector<const stage::Node*> girl_;
    stage::Sprite* background_ = nullptr;
    stage::Sprite* cornerSprite_ = nullptr;
};
