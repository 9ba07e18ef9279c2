#include "dressup/DressupView.h"

#include "stage/input/touch.h"

using namespace stage;

std::unique_ptr<DressupView> DressupView::create() { return createScreen<DressupView>(); }

std::unique_ptr<Scene> DressupView::createScene() { return createSceneWith<DressupView>(); }

bool DressupView::init() {
    ratios_ = ScreenRatios::current();
    Sprite* background = addSprite(*this, "DressupView_bg.png", "background", 0);
    background->setScale(ratios_.SCALE_RATIO_X, ratios_.SCALE_RATIO_Y);
    background->setPosition(ratios_.centre());
    bar_ = std::make_unique<SettingsBar>(*this, ratios_, SettingsBarLayout{695, {696, 354}, 0, true, false, {BarTest::More, BarTest::Show, BarTest::Home, BarTest::Settings, BarTest::FlyOut}});
    bar_->refresh = [] { return createScene(); };
    bar_->background = background;
    bar_->buildButtons();
    bar_->buildMoreButton();
    TouchListener listener;
    listener.swallow = true;
    listener.onBegan = [this](const Touch& touch) {
        bar_->touchBegan(touch.location);
        return true;
    };
    addTouchListener(std::move(listener));
    return true;
}
