#include "shell/Map_View.h"

#include "shell/ActivityFlags.h"
#include "shell/HelloWorld.h"
#include "shell/NumberedPictures.h"
#include "shell/ScreenKit.h"
#include "shell/SoundSwitch.h"
#include "shell/SpritePlacement.h"
#include "shell/levelscreen.h"
#include "stage/base/log.h"
#include "stage/input/touch.h"

using namespace stage;

namespace {

// Sign i is the activity of activityFlags[i]: spa, makeup, dress-up, photo studio.
const Vec2 signPositions[ActivityCount] = {{139, 321}, {669, 448}, {580, 768}, {154, 752}};

}  // namespace

std::unique_ptr<Map_View> Map_View::create() { return createScreen<Map_View>(); }

std::unique_ptr<Scene> Map_View::createScene() { return createSceneWith<Map_View>(); }

bool Map_View::init() {
    if (!Screen::init()) return false;
    playBackgroundMusic();
    ratios = ScreenRatios::current();

    mapBg = place(*this, ratios, {"map_bg.png", "mapBg", Fit::FullScreen});
    mapAnim = place(*this, ratios, {"map_anim_1.png", "mapAnim", Fit::FullScreen});
    mapAnim->runAction(frameLoop("map_anim_%d.png", 4, 0.3));
    for (int i = 0; i < ActivityCount; ++i) {
        activityNames[i] = place(*this, ratios,
                                 {numberedPicture("map_name_%d.png", i + 1), indexed("activityNames", i + 1),
                                  Fit::Ratios, signPositions[i], 1});
    }
    homeButton = place(*this, ratios, {"level_home.png", "homeButton", Fit::Ratios, {50, 850}});

    listenToTouches(false);
    return true;
}

void Map_View::touchMoved(const Touch& touch) { logTouch("POSX %3.0f,POSY %3.0f", touch); }

bool Map_View::touchBegan(const Touch& touch) {
    const Vec2 location = touch.location;
    if (touched(homeButton, location) && homeButton->opacity() == ReadyOpacity) home();
    for (int i = 0; i < ActivityCount; ++i) {
        if (touched(activityNames[i], location) && activityNames[i]->opacity() == ReadyOpacity) pick(i);
    }
    return true;
}

void Map_View::home() {
    homeButton->setOpacity(UsedOpacity);
    // A sign tapped just before must not take the player on from the main menu.
    unschedule("go_tonext");
    replaceWithFade(HelloWorld::createScene());
}

void Map_View::pick(int sign) {
    Sprite* name = activityNames[sign];
    name->setOpacity(UsedOpacity);
    name->runAction(pressPulse(ratios.uniform()));
    for (int i = 0; i < ActivityCount; ++i) *activityFlags[i] = i == sign ? 1 : 0;
    scheduleOnce([this](float dt) { go_tonext(dt); }, 1.0f, "go_tonext");
}

void Map_View::go_tonext(float) { replaceWithFade(levelscreen::createScene()); }
