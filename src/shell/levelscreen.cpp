/*
 * Lets the player choose one of four girls and then opens the activity whose flag is set. init
 * places pictures and name plates from the girls table; a tap on a plate reaches choose, which
 * stores the girl, has the activity's pictures decoded and starts a one-second timer for
 * go_tonext. nextActivity reads the flags both times, so they must be set before a girl is chosen.
 * home cancels the timer and goes back to the map through the loading screen.
 */
#include "shell/levelscreen.h"

#include "kit/GameState.h"
#include "kit/Navigation.h"
#include "kit/NumberedPictures.h"
#include "kit/SoundSwitch.h"
#include "kit/SpritePlacement.h"
#include "platform/AdService.h"
#include "stage/base/log.h"
#include "stage/input/touch.h"

using namespace stage;

namespace {

constexpr int GirlCount = 4;

// Design positions of one girl's picture and of her name plate, fitted to the screen by place.
struct Girl {
    Vec2 image;
    Vec2 namePlate;
};
const Girl girls[GirlCount] = {
    {{75, 455}, {75, 200}}, {{310, 455}, {293, 225}}, {{460, 455}, {486, 250}}, {{635, 455}, {654, 300}}};

}  // namespace

std::unique_ptr<levelscreen> levelscreen::create() { return createScreen<levelscreen>(); }

std::unique_ptr<Scene> levelscreen::createScene() { return createSceneWith<levelscreen>(); }

bool levelscreen::init() {
    if (!Screen::init()) return false;
    playBackgroundMusic();
    // touchEnded counts up before it logs, so the first lifted touch is logged as 2.
    touchCount = 1;
    ratios = ScreenRatios::current();

    levelBg = place(*this, ratios, {"Level_bg_1.png", "levelBg", Fit::FullScreen});
    homeButton = place(*this, ratios, {"level_home.png", "homeButton", Fit::Ratios, {50, 850}, 100});
    levelBg->runAction(frameLoop("Level_bg_%d.png", 4, 0.3));
    // Slot i holds girl i + 1: characterImages[0] shows Char_level_1.png.
    for (int i = 0; i < GirlCount; ++i) {
        characterImages[i] = place(*this, ratios,
                                   {numberedPicture("Char_level_%d.png", i + 1), indexed("characterImages", i + 1),
                                    Fit::Ratios, girls[i].image, 1});
    }
    for (int i = 0; i < GirlCount; ++i) {
        characterNames[i] = place(*this, ratios,
                                  {numberedPicture("Char_name_%d.png", i + 1), indexed("characterNames", i + 1),
                                   Fit::Ratios, girls[i].namePlate, 1});
    }
    moreButton = place(*this, ratios, {"more.png", "moreButton", Fit::Uniform, {650, 70}, 100, 0.8f});
    moreButton->runAction(moreWobble(ratios));

    listenToTouches(false);
    return true;
}

bool levelscreen::touchBegan(const Touch& touch) {
    const Vec2 location = touch.location;
    // Here the more button only pulses.
    if (touched(moreButton, location)) moreButton->runAction(pressPulse(ratios.uniform()));
    if (touched(homeButton, location) && homeButton->opacity() == ReadyOpacity) home();
    for (int i = 0; i < GirlCount; ++i) {
        // Only the plates are tested, not the pictures; index 0 becomes girl 1.
        if (touched(characterNames[i], location) && characterNames[i]->opacity() == ReadyOpacity) choose(i + 1);
    }
    return true;
}

void levelscreen::touchEnded(const Touch& touch) {
    ++touchCount;
    log("%d===POSX %3.0f,POSY %3.0f", touchCount, static_cast<double>(touch.location.x),
        static_cast<double>(touch.location.y));
}

void levelscreen::home() {
    homeButton->setOpacity(UsedOpacity);
    // A girl chosen just before must not open her activity over the way back.
    unschedule("go_tonext");
    AdService::showAdMobInterstitial();
    openThroughLoading(ScreenId::Map);
}

void levelscreen::choose(int girl) {
    // girl runs from 1 to GirlCount; anything else would index outside the array.
    Sprite* plate = characterNames[girl - 1];
    plate->setOpacity(UsedOpacity);
    plate->runAction(pressPulse(ratios.uniform()));
    Is_Charecter = girl;
    // Her activity's pictures are decoded in the second before it opens.
    if (auto next = nextActivity()) decodeAheadFor(*next);
    scheduleOnce([this](float dt) { go_tonext(dt); }, 1.0f, "go_tonext");
}

std::optional<ScreenId> levelscreen::nextActivity() {
    // The first flag set wins.
    for (const ScreenRow* activity : activityRows()) {
        // With makeup and photo studio both at 1, makeup is returned, as it comes earlier in the
        // rows.
        if (*activity->activityFlag == 1) return activity->id;
    }
    return std::nullopt;
}

void levelscreen::go_tonext(float) {
    // With no flag set nothing opens and the player stays on this screen.
    if (auto next = nextActivity()) openScreen(*next);
}
