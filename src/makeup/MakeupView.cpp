/*
 * Builds the makeup room and leaves it ready to paint on. init places the sprites from layout
 * rows, adds the bars, eyebrow cards, item lists and tools among them, and takes the first
 * snapshot at the end, once the layers it reads exist. The order of these steps matters beyond
 * that, because it decides which of two nodes with equal z is drawn on top.
 */
#include "makeup/MakeupView.h"

#include <initializer_list>
#include <string>

#include "kit/GameState.h"
#include "kit/GirlPicture.h"
#include "kit/NumberedPictures.h"
#include "kit/SpritePlacement.h"

using namespace stage;

std::unique_ptr<MakeupView> MakeupView::create() { return createScreen<MakeupView>(); }

std::unique_ptr<Scene> MakeupView::createScene() { return createSceneWith<MakeupView>(); }

bool MakeupView::init() {
    if (!Screen::init()) return false;
    ratios_ = ScreenRatios::current();

    // Layout rows for the sprites the screen keeps.
    struct Row {
        // The member that keeps the sprite's pointer, so one row says both what to place and where
        // to store it.
        Sprite* MakeupView::*member;
        SpriteSpec spec;
    };
    auto add = [this](std::initializer_list<Row> rows) {
        for (const Row& row : rows) this->*row.member = place(*this, ratios_, row.spec);
    };
    const std::string girl = girlPicture("makeup_character");

    add({
        {&MakeupView::background_, {"makeup_bg.png", "background", Fit::FullScreen, {}, 0}},
        {&MakeupView::cornerSprite_, {"makeupBg1.png", "cornerSprite", Fit::Ratios, {79, 895}, 46}},
        {&MakeupView::bottomPanel_, {"Bottom_panel.png", "bottomPanel", Fit::Ratios, {385, 83}, 10}},
    });
    // Shown by the first tool-bar press.
    cornerSprite_->setScale(0);
    buildToolBar();
    // This room has no show or home button and sets no screenTest, so the order leaves out those
    // three tests.
    bar_ = std::make_unique<SettingsBar>(
        *this, ratios_,
        SettingsBarLayout{695, {680, 200}, 10, false, false, {BarTest::More, BarTest::Settings, BarTest::FlyOut}});
    bar_->refresh = [] { return createScene(); };
    bar_->buildButtons();
    // Character, eye white and lens share z 0 with the background added earlier, so they stack in
    // the order of these rows: moving the lens above the eye white would hide it behind.
    add({
        {&MakeupView::panelSprite_, {"panal.png", "panelSprite", Fit::Ratios, {-84, 562}, 6}},
        {&MakeupView::character_, {girl, "character", Fit::FullScreen, {}, 0}},
        {&MakeupView::eyeWhite_, {"white_eye.png", "eyeWhite", Fit::Ratios, {358, 521}, 0}},
        {&MakeupView::defaultEyeliner_, {"defalut_eyeliner.png", "defaultEyeliner", Fit::Ratios, {355, 526}, 2}},
        {&MakeupView::lensSprite_, {"makeup_use_eyeball_1.png", "lensSprite", Fit::Ratios, {354, 456}, 0}},
        {&MakeupView::hairSprite_, {"Default_hair.png", "hairSprite", Fit::FullScreen, {}, 5}},
        {&MakeupView::defaultLips_, {"default_lips.png", "defaultLips", Fit::Ratios, {361, 319}, 1}},
        {&MakeupView::earringSprite_, {"makeup_use_earring_0.png", "earringSprite", Fit::Ratios, {349, 448}, 12}},
        {&MakeupView::defaultEyebrow_, {"makeup_use_eyebrow_1.png", "defaultEyebrow", Fit::Ratios, {352, 448}, 1}},
    });
    buildEyebrowColumn();
    buildItemLists();
    buildTools();
    // Has to exist before touches arrive and before clearTexture, since both use it.
    paintTexture_.emplace(*this, ratios_, "paintTexture");
    bar_->buildMoreButton();

    listenToTouches(true);

    clearTexture();
    return true;
}

void MakeupView::buildToolBar() {
    // The same on every screen, as the spa's panel: wider on the design grid, it would scroll
    // past its last button into an empty bar.
    toolBarSize_ = {2.5f * DesignGrid.width, DesignGrid.height / 6};
    // For a design grid of W by H the inner area is 5 W wide and H / 15 high. That is wider but
    // lower than its window of 2.5 W by H / 6, so there is room to scroll sideways only.
    toolBarInnerSize_ = {2 * toolBarSize_.width, 0.4f * toolBarSize_.height};
    toolBar_ =
        makeScrollView(*this, ratios_,
                       {ui::ScrollView::Direction::Horizontal, toolBarSize_, toolBarInnerSize_, {0, 1}, "toolBar", 23});

    for (int n = 1; n <= ToolButtonCount; ++n) {
        auto button = ui::Button::create(numberedPicture("bottomPanel_tool%d.png", n));
        button->setTouchEnabled(true);
        button->addTouchEventListener([this](Node* sender, ui::TouchEventType type) { Event(sender, type); });
        toolButtons_[n] = named(toolBar_->innerContainer()->addChild(std::move(button), 0), indexed("toolButtons", n));
    }
    for (int n = 1; n <= ToolButtonCount; ++n) {
        // Button 3 takes row 2: x 550, 10 above half the inner height, scale 0.9. These values are
        // used without the screen ratios, unlike those of the sprites.
        const ToolBarButton& button = ToolBarButtons[n - 1];
        toolButtons_[n]->setPosition(button.x, toolBarInnerSize_.height / 2 + button.dy);
        toolButtons_[n]->setScale(button.scaleX, button.scaleY);
    }
}

void MakeupView::buildTools() {
    for (int k = 0; k < ToolCount; ++k) {
        // Tools start far off to the side until bringOutTool lays one by the face. They count from
        // 0, as paintTools does, while buttons, cards and items count from 1.
        tools_[k] = place(*this, ratios_, {paintTools[k].picture, indexed("tools", k), Fit::Ratios, {11647, 244}, 10});
    }
}
