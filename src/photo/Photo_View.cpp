/*
 * Turns the shared dress-up screen into a photo studio with one button that changes the backdrop.
 * photo() hands the base class its settings at construction. init then gives the bar a screen test
 * that passes touch positions to nextBackdrop.
 */
#include "photo/Photo_View.h"

#include "kit/NumberedPictures.h"
#include "kit/SpritePlacement.h"

using namespace stage;

namespace {

constexpr int Backdrops = 5;

WardrobeVariant photo() {
    return {.background = "Photo_bg_1.png",
            .moreButtonFirst = true,
            .toolsGrow = false,
            .cameraFromStart = true,
            .bar = {.column = 695,
                    .morePosition = {682, 151},
                    .moreZ = 0,
                    .showAndHome = true,
                    .soundPulses = false,
                    .order = {BarTest::More, BarTest::Screen, BarTest::Show, BarTest::Home, BarTest::Settings,
                              BarTest::FlyOut}},
            .createScene = &Photo_View::createScene};
}

}  // namespace

Photo_View::Photo_View() : WardrobeScreen(photo()) {}

std::unique_ptr<Photo_View> Photo_View::create() { return createScreen<Photo_View>(); }

std::unique_ptr<Scene> Photo_View::createScene() { return createSceneWith<Photo_View>(); }

bool Photo_View::init() {
    if (!WardrobeScreen::init()) return false;
    // The lambda holds this, so it must not be called once the screen is gone.
    bar().screenTest = [this](Vec2 location) { nextBackdrop(location); };
    return true;
}

void Photo_View::buildCorner() {
    backdropButton_ = place(*this, ratios(), {"bg_btn.png", "backdropButton", Fit::Ratios, {124, 159}, 100});
}

void Photo_View::nextBackdrop(Vec2 location) {
    if (!touched(backdropButton_, location)) return;
    // Counted up before the picture is named: from 0 the touches show 1, 2, 3, 4, 5, then 2 again,
    // since 5 is stored back as 1.
    ++backdropIndex_;
    background().setTexture(numberedPicture("Photo_bg_%d.png", backdropIndex_));
    // After the fifth the cycle goes on with the second; the first comes back only with a new screen.
    if (backdropIndex_ == Backdrops) backdropIndex_ = 1;
}
