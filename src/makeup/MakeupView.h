#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "kit/RevealTexture.h"
#include "kit/Screen.h"
#include "kit/ScreenKit.h"
#include "kit/SettingsBar.h"
#include "makeup/MakeupLooks.h"
#include "stage/input/touch.h"
#include "stage/scene/button.h"
#include "stage/scene/scroll_view.h"
#include "stage/scene/sprite.h"

// The makeup room: the girl's face filling the screen, a tool bar of cosmetics along the
// bottom, item lists that slide in from the left, and tools that rub the picked cosmetic on.
// Arrays the player counts from 1 (buttons, items, layers, cards) keep slot 0 empty.
class MakeupView : public Screen {
public:
    static std::unique_ptr<MakeupView> create();
    static std::unique_ptr<stage::Scene> createScene();
    bool init() override;

    // The tool bar and the item lists.
    void Event(stage::Node* sender, stage::ui::TouchEventType type);
    void toolEvent(stage::Node* sender, stage::ui::TouchEventType type);
    void showEyebrow();
    void hideEyebrow();
    void ToolTouchEnabled();
    void touchEnabled(float dt);
    void replaceNextLevel(float dt);

    // Painting: each action switches on the picked layer of its tool's look.
    void firstToolAction();
    void secondToolAction();
    void thirdToolAction();
    void fourToolAction();
    void fiveToolAction();
    void sixToolAction();
    void clearTexture();
    void drawTexture();

private:
    // One item list with its item buttons and, for painted looks, its face layers.
    struct ItemList {
        stage::ui::ScrollView* list = nullptr;
        stage::Size viewSize;
        std::array<stage::ui::Button*, ItemCount + 1> items{};
        stage::Size innerSize;
        std::array<stage::Sprite*, ItemCount + 1> layers{};
    };

    static const std::array<PaintTool, ToolCount> paintTools;
    static const std::array<PictureChange, PictureLookCount> pictureChanges;

    // The build, in the order of the screen's layout.
    void buildToolBar();
    void buildEyebrowColumn();
    void buildItemLists();
    void buildTools();
    // A face layer of a painted look: hidden until its tool paints it.
    stage::Sprite* addFaceLayer(const std::string& picture, std::string name, stage::Vec2 designAt, int z);

    // Picks.
    void pick(Look look, int n);
    void bringOutTool(int k);
    void placeTool(int k, float x, float y);
    void slideEyebrowCards(float x);

    // Touches.
    bool touchBegan(const stage::Touch& touch) override;
    void touchMoved(const stage::Touch& touch) override;
    void touchEnded(const stage::Touch& touch) override;
    void showPickedLayer(int k);
    [[nodiscard]] std::span<stage::Sprite* const> layersOf(int k) const;

    ScreenRatios ratios_{};
    stage::Sprite* background_ = nullptr;
    stage::Sprite* cornerSprite_ = nullptr;
    stage::Sprite* character_ = nullptr;
    stage::Sprite* eyeWhite_ = nullptr;
    stage::Sprite* defaultLips_ = nullptr;
    stage::Sprite* defaultEyeliner_ = nullptr;
    stage::Sprite* lensSprite_ = nullptr;
    stage::Sprite* defaultEyebrow_ = nullptr;
    stage::Sprite* hairSprite_ = nullptr;
    stage::Sprite* panelSprite_ = nullptr;
    stage::Sprite* earringSprite_ = nullptr;
    std::array<stage::Sprite*, ToolCount> tools_{};
    bool toolLocked_ = false;  // a tool-bar press is being carried out
    stage::Sprite* bottomPanel_ = nullptr;
    stage::ui::ScrollView* toolBar_ = nullptr;
    stage::Size toolBarSize_;
    std::array<stage::ui::Button*, ToolButtonCount + 1> toolButtons_{};
    stage::Size toolBarInnerSize_;
    std::array<stage::Sprite*, EyebrowCount + 1> eyebrowCards_{};
    std::array<stage::Sprite*, EyebrowCount + 1> eyebrowLayers_{};
    std::array<ItemList, ListCount> lists_;  // lipsList, blusherList, … in the order of Look
    std::optional<RevealTexture> paintTexture_;
    std::unique_ptr<SettingsBar> bar_;
    std::array<bool, ToolCount> toolHeld_{};
};
