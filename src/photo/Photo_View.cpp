#include "photo/Photo_View.h"

#include "stage/input/touch.h"

using namespace stage;

std::unique_ptr<Photo_View> Photo_View::create() { return createScreen<Photo_View>(); }

std::unique_ptr<Scene> Photo_View::createScene() { return createSceneWith<Photo_View>(); }

bool Photo_View::init() {
    ratios_ = ScreenRatios::current();
    Sprite* background = addSprite(*this, "Photo_bg_1.png", "background", 0);
    background->setScale(ratios_.SCALE_RATIO_X, ratios_.SCALE_RATIO_Y);
    background->setPosition(ratios_.centre());
    bar_ = std::make_unique<SettingsBar>(*this, ratios_, SettingsBarLayout{695, {682, 151}, 0, true, false, {BarTest::More, BarTest::Screen, BarTest::Show, BarTest::Home, BarTest::Settings, BarTest::FlyOut}});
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
