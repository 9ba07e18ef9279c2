#include "shell/LoadingScreen.h"

#include <cstdio>
#include <string>

#include "kit/GameState.h"
#include "kit/Navigation.h"
#include "kit/ScreenKit.h"
#include "kit/SoundSwitch.h"
#include "kit/SpritePlacement.h"
#include "platform/AdService.h"
#include "platform/Rehearsal.h"
#include "stage/base/log.h"
#include "stage/input/touch.h"

using namespace stage;

namespace {

// The dots come on one after another and go off together every 1.5 s.
struct Dot {
    float x;
    double delay;  // into each period before it shows
    double shownFor;
};
const Dot dots[] = {{568, 0.5, 1.0}, {588, 0.8, 0.7}, {610, 1.0, 0.5}};
constexpr float DotY = 615;

constexpr Color4B PercentColour{0x7a, 0x24, 0x50, 255};

std::string percentText(const char* format, int percent) {
    char text[32];
    std::snprintf(text, sizeof text, format, percent);
    return text;
}

}  // namespace

std::unique_ptr<LoadingScreen> LoadingScreen::create() { return createScreen<LoadingScreen>(); }

std::unique_ptr<Scene> LoadingScreen::createScene() { return createSceneWith<LoadingScreen>(); }

bool LoadingScreen::init() {
    if (!Screen::init()) return false;
    percent = 0;
    AdService::showBanner(1);
    ratios = ScreenRatios::current();
    if (!Rehearsal::running()) log("%3.0f", static_cast<double>(ratios.visibleSize.width));

    loadingBg = place(*this, ratios, {"mainscreen_bg.png", "loadingBg", Fit::FullScreen});
    loadingPortrait = place(*this, ratios, {"loading_portrait.png", "loadingPortrait", Fit::FullScreen});
    for (int i = 0; i < 3; ++i) {
        const Dot& dot = dots[i];
        Sprite* s = place(*this, ratios, {"Loadinddot.png", indexed("loadingDots", i + 1), Fit::Ratios, {dot.x, DotY}});
        s->setVisible(false);
        s->runAction(RepeatForever::create(Sequence::create(DelayTime::create(dot.delay), Show::create(),
                                                            DelayTime::create(dot.shownFor), Hide::create())));
        loadingDots[i] = s;
    }

    // Unlike everything else the label keeps its size on every screen.
    percentLabel =
        named(addChild(Label::create(percentText("%d  %%", percent), "fonts/arial.ttf", 30)), "percentLabel");
    percentLabel->setPosition(ratios.at(392, 540));
    // White would be lost on the pale loading picture.
    percentLabel->setTextColor(PercentColour);

    barFrame = place(*this, ratios, {"Loadindbar_1.png", "barFrame", Fit::Ratios, {392, 455}});
    progressBar = named(addChild(ProgressTimer::create("Loadindbar_2.png")), "progressBar");
    progressBar->setType(ProgressTimer::Type::Bar);
    progressBar->setMidpoint({0, 0});
    progressBar->setBarChangeRate({1, 0});
    progressBar->setPercentage(0);
    progressBar->setScale(ratios.SCALE_RATIO_X, ratios.SCALE_RATIO_Y);
    progressBar->setPosition(ratios.at(396, 455));

    schedule([this](float dt) { loadingProcess(dt); }, 0.1f, "loadingProcess");
    // The ten seconds of the bar are the time to decode the next screen's pictures in.
    decodeAheadOnceShown(*this, routedScreen(IS_Level));

    // Swallowed, so a tap can neither skip nor speed up the loading.
    listenToTouches(true);
    return true;
}

void LoadingScreen::loadingProcess(float) {
    if (progressBar->percentage() == 100) {
        // Stopped first, so the router runs once.
        unschedule("loadingProcess");
        scheduleOnce([this](float dt) { replaceScreen(dt); }, 0, "replaceScreen");
        return;
    }
    percent = static_cast<int>(progressBar->percentage());
    percentLabel->setString(percentText("%d %%", percent));
    progressBar->setPercentage(progressBar->percentage() + 1);
}

void LoadingScreen::replaceScreen(float) {
    const ScreenId next = routedScreen(IS_Level);
    if (next == ScreenId::MainMenu) restartBackgroundMusic();
    openScreen(next);
}

void LoadingScreen::touchMoved(const Touch& touch) { logTouch("%3.0f %3.0f", touch); }
