/*
 * Builds the title screen and turns taps into its four button actions. init places the sprites,
 * starts their endless motions and asks for the loading and album pictures ahead of time;
 * touchBegan then tests each button and calls its method. Play and album leave the screen, so
 * their opacity doubles as a lock: the press sets UsedOpacity and the test asks for ReadyOpacity.
 * The sound and more buttons have no such lock and work on each tap.
 */
#include "shell/HelloWorld.h"

#include "kit/GameState.h"
#include "kit/Navigation.h"
#include "kit/NumberedPictures.h"
#include "kit/ScreenKit.h"
#include "kit/SoundSwitch.h"
#include "kit/SpritePlacement.h"
#include "platform/AdService.h"
#include "stage/base/log.h"
#include "stage/input/touch.h"

using namespace stage;

std::unique_ptr<HelloWorld> HelloWorld::create() { return createScreen<HelloWorld>(); }

std::unique_ptr<Scene> HelloWorld::createScene() { return createSceneWith<HelloWorld>(); }

bool HelloWorld::init() {
    if (!Screen::init()) return false;
    playBackgroundMusic();
    // Must come before the first place call, which lays its sprite out by these ratios.
    ratios = ScreenRatios::current();

    menuBg = place(*this, ratios, {"mainscreen_bg.png", "menuBg", Fit::FullScreen});
    menuBg->runAction(frameLoop("Level_bg_%d.png", 4, 0.3));
    menuCharacter = place(*this, ratios, {"mainscreen_char.png", "menuCharacter", Fit::Ratios, {200, 343}});
    playButton = place(*this, ratios, {"play.png", "playButton", Fit::Uniform, {588, 350}});
    moreButton = place(*this, ratios, {"more.png", "moreButton", Fit::Uniform, {500, 65}});
    moreButton->runAction(moreWobble(ratios));
    // The picture follows MUSIC as it stands now; later changes go through switchSoundButton.
    soundButton = place(*this, ratios, {MUSIC == 1 ? "sound.png" : "mute.png", "soundButton", Fit::Uniform, {707, 61}});
    logoSprite = place(*this, ratios, {"makeup.png", "logoSprite", Fit::Ratios, {474, 650}});
    // One round lasts 4.5 s: three turns of 1 s each, to 1, to -1 and back to 0, then 1.5 s of
    // rest.
    logoSprite->runAction(RepeatForever::create(Sequence::create(RotateTo::create(1, 1), RotateTo::create(1, -1),
                                                                 RotateTo::create(1, 0), DelayTime::create(1.5))));
    treeSprite = place(*this, ratios, {"tree_2.png", "treeSprite", Fit::Ratios, {706, 649}});
    albumButton = place(*this, ratios, {"album_btn.png", "albumButton", Fit::Uniform, {90, 935}});
    // Play, the main way on, goes through the loading screen, and the album is the other:
    // their pictures are made ready, the loading screen's first.
    decodeAheadOnceShown(*this, {ScreenId::Loading, ScreenId::Album});

    listenToTouches(false);
    return true;
}

void HelloWorld::touchMoved(const Touch& touch) { logTouch("POSX %3.0f,POSY %3.0f", touch); }

// Each test stands alone: a tap where boxes overlap presses every button under it.
bool HelloWorld::touchBegan(const Touch& touch) {
    const Vec2 location = touch.location;
    if (touched(playButton, location) && playButton->opacity() == ReadyOpacity) play();
    if (touched(soundButton, location)) switchSoundButton();
    if (touched(moreButton, location)) more();
    if (touched(albumButton, location) && albumButton->opacity() == ReadyOpacity) album();
    return true;
}

void HelloWorld::play() {
    playButton->runAction(pressPulse(ratios.uniform()));
    // Locks the button at once, so a second tap cannot ask for another ad or open the map twice.
    playButton->setOpacity(UsedOpacity);
    AdService::showAdMobInterstitial();
    openThroughLoading(ScreenId::Map);
}

void HelloWorld::switchSoundButton() {
    soundButton->runAction(pressPulse(ratios.uniform()));
    // switchSound does the switching as well as giving the answer, so it must be called once per
    // press.
    soundButton->setTexture(switchSound() ? "sound.png" : "mute.png");
}

void HelloWorld::more() {
    moreButton->runAction(pressPulse(ratios.uniform()));
    AdService::showChartboostInterstitial();
}

void HelloWorld::album() {
    albumButton->runAction(pressPulse(ratios.uniform()));
    albumButton->setOpacity(UsedOpacity);
    TapSound();
    openScreen(ScreenId::Album);
}
