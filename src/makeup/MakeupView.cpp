#include "makeup/MakeupView.h"

#include "stage/input/touch.h"

using namespace stage;

std::unique_ptr<MakeupView> MakeupView::create() { return createScreen<MakeupView>(); }

std::unique_ptr<Scene> MakeupView::createScene() { return createSceneWith<MakeupView>(); }

bool MakeupView::init() {
    ratios_ = ScreenRatios::current();
    Sprite* background = addSprite(*this, "makeup_bg.png", "background", 0);
    background->setScale(ratios_.SCALE_RATIO_X, ratios_.SCALE_RATIO_Y);
    background->setPosition(ratios_.centre());
    bar_ = std::make_unique<SettingsBar>(*this, ratios_, SettingsBarLayout{695, {680, 200}, 10, false, false, {BarTest::More, BarTest::Settings, BarTest::FlyOut}});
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
