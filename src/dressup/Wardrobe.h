#pragma once

#include <array>
#include <vector>

#include "dressup/WardrobeCategories.h"
#include "kit/ScreenKit.h"
#include "stage/scene/button.h"
#include "stage/scene/layer.h"
#include "stage/scene/scroll_view.h"
#include "stage/scene/sprite.h"

// The wardrobe: six tools that slide their lists in from the left edge with the panel
// behind them, and the items in the lists that dress the girl with a sparkle.
class Wardrobe {
public:
    // The girl's sprites that the tools' items change, in tool order.
    using WornSprites = std::array<stage::Sprite*, OutfitParts>;

    // Builds the panel, the tools and the lists on the screen. The corner sprite, when
    // there is one, shows once a tool has been touched.
    Wardrobe(stage::Layer& screen, const ScreenRatios& ratios, bool toolsGrow, const WornSprites& worn,
             stage::Sprite* cornerSprite);

    // A touch that begins on the screen, tested against the tools in order.
    void toolTouch(stage::Vec2 location);
    // The final view: panel, corner, lists and tools go out of sight.
    void putAway();

private:
    struct List {
        const WardrobeCategory& category;
        stage::Sprite* worn;
        stage::ui::ScrollView* view = nullptr;
        std::vector<stage::ui::Button*> items;
        std::vector<stage::ui::Button*> targets;

        [[nodiscard]] const std::vector<stage::ui::Button*>& tapTargets() const {
            return targets.empty() ? items : targets;
        }
    };

    void buildTools(bool grow);
    void buildList(List& list, float rowHeight);
    stage::ui::Button* addItem(List& list, int n, stage::Vec2 place, int z, float rowHeight);
    void open(Outfit tool);
    void Event(stage::Node* sender, stage::ui::TouchEventType phase);
    void dress(const List& list, int n);
    void touchEnabled(float dt);

    stage::Layer& screen_;
    ScreenRatios ratios_;
    stage::Sprite* cornerSprite_;
    stage::Sprite* panelSprite_ = nullptr;
    std::array<stage::Sprite*, OutfitParts> tools_{};
    std::vector<List> lists_;
    bool toolLocked_ = false;
};
