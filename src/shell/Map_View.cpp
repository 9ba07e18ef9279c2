/*
 * Shows one sign per activity row and carries the pick to the character select through the
 * activity flags. init builds the signs from activityRows(), touchBegan finds the tapped one, pick
 * writes the flags and starts a one-second timer, and go_tonext opens the next screen when it
 * fires. home cancels that timer by its name, so both must use the same key.
 */
#include "shell/Map_View.h"

#include "kit/Navigation.h"
#include "kit/NumberedPictures.h"
#include "kit/ScreenKit.h"
#include "kit/SoundSwitch.h"
#include "kit/SpritePlacement.h"
#include "stage/base/log.h"
#include "stage/input/touch.h"

using namespace stage;

std::unique_ptr<Map_View> Map_View::create() { return createScreen<Map_View>(); }

std::unique_ptr<Scene> Map_View::createScene() { return createSceneWith<Map_View>(); }

bool Map_View::init() {
    if (!Screen::init()) return false;
    playBackgroundMusic();
    ratios = ScreenRatios::current();

    mapBg = place(*this, ratios, {"map_bg.png", "mapBg", Fit::FullScreen});
    mapAnim = place(*this, ratios, {"map_anim_1.png", "mapAnim", Fit::FullScreen});
    mapAnim->runAction(frameLoop("map_anim_%d.png", 4, 0.3));
    activities = activityRows();
    // Signs are added in row order, so index i means the same activity in activities and
    // activityNames; pick relies on this. Names count from 1: i = 0 becomes activityNames[1].
    for (std::size_t i = 0; i < activities.size(); ++i) {
        const ActivitySign& sign = activities[i]->sign;
        activityNames.push_back(
            place(*this, ratios,
                  {sign.picture, indexed("activityNames", static_cast<int>(i) + 1), Fit::Ratios, sign.place, 1}));
    }
    homeButton = place(*this, ratios, {"level_home.png", "homeButton", Fit::Ratios, {50, 850}});
    // Until a sign is picked the way on is home: its pictures are made ready meanwhile.
    decodeAheadOnceShown(*this, ScreenId::MainMenu);

    listenToTouches(false);
    return true;
}

void Map_View::touchMoved(const Touch& touch) { logTouch("POSX %3.0f,POSY %3.0f", touch); }

bool Map_View::touchBegan(const Touch& touch) {
    const Vec2 location = touch.location;
    if (touched(homeButton, location) && homeButton->opacity() == ReadyOpacity) home();
    for (std::size_t i = 0; i < activityNames.size(); ++i) {
        if (touched(activityNames[i], location) && activityNames[i]->opacity() == ReadyOpacity) pick(i);
    }
    return true;
}

void Map_View::home() {
    homeButton->setOpacity(UsedOpacity);
    // A sign tapped just before must not take the player on from the main menu.
    unschedule("go_tonext");
    openScreen(ScreenId::MainMenu);
}

void Map_View::pick(std::size_t sign) {
    Sprite* name = activityNames[sign];
    name->setOpacity(UsedOpacity);
    name->runAction(pressPulse(ratios.uniform()));
    // Clears the other flags as it sets one: sign 2 of four leaves 0, 0, 1, 0. levelscreen takes
    // the first flag it finds at 1, so a leftover could win.
    for (std::size_t i = 0; i < activities.size(); ++i) *activities[i]->activityFlag = i == sign ? 1 : 0;
    decodeAheadFor(ScreenId::CharacterSelect);
    scheduleOnce([this](float dt) { go_tonext(dt); }, 1.0f, "go_tonext");
}

void Map_View::go_tonext(float) { openScreen(ScreenId::CharacterSelect); }
