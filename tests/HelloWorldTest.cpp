/*
 * Checks what the main menu's buttons record as events and what they do to MUSIC and IS_Level.
 * Tests enter through open<HelloWorld>(), which clears the events of the start, so the exact event
 * lists hold only what the taps caused. A sound setting has to be written before open(), because
 * the button takes its first picture from it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "kit/GameState.h"
#include "shell/HelloWorld.h"

using namespace stage;
using ::testing::ElementsAre;

namespace {

using HelloWorldTest = GameTest;

// Two fingers land on the same point within one frame, faster than any fade could start.
void twoTouchesAt(Vec2 at) {
    // Two touch ids make two fingers, and calling the dispatcher directly instead of play() lets
    // no frame run between them.
    director().touchDispatcher().began(1, at, director().activeScene());
    director().touchDispatcher().began(2, at, director().activeScene());
}

TEST_F(HelloWorldTest, PlayActsOnceThenTheLoadingScreenOpensTheMap) {
    auto& menu = open<HelloWorld>();
    twoTouchesAt(menu.playButton->worldBoundingBox().center());
    frames(1);
    // Once the fade has begun, a tap reaches nothing.
    tap(588, 350);
    // One advertisement and one scene for two touches: the first press has to shut out the second
    // at once, not when the fade starts.
    EXPECT_EQ(count("ad showAdMobInterstitial"), 1);
    EXPECT_EQ(count("scene LoadingScreen fade 1"), 1);
    EXPECT_EQ(count("scene "), 1);
    EXPECT_EQ(IS_Level, 6);
    // Covers the roughly ten seconds of loading and the fades around it.
    wait(12);
    EXPECT_EQ(screenName(), "Map_View");
}

// One position of the switch, with MUSIC 1 for on: the picture shown before, then the volume event
// and the picture that one tap must give.
struct SoundCase {
    int musicBefore;
    const char* pictureBefore;
    const char* volumeEvent;
    const char* pictureAfter;
};

class HelloWorldSound : public GameTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(HelloWorldSound, TheSwitchOnlyChangesTheVolumeAndThePictureWithoutAClick) {
    const SoundCase& c = GetParam();
    MUSIC = c.musicBefore;
    auto& menu = open<HelloWorld>();
    EXPECT_EQ(menu.soundButton->textureName(), c.pictureBefore);
    tapNode("soundButton");
    EXPECT_EQ(MUSIC, 1 - c.musicBefore);
    EXPECT_EQ(menu.soundButton->textureName(), c.pictureAfter);
    // The track is neither stopped nor restarted, and this button has no click.
    EXPECT_THAT(events, ElementsAre(c.volumeEvent));
    // No guard: every tap switches.
    tapNode("soundButton");
    EXPECT_EQ(MUSIC, c.musicBefore);
    EXPECT_EQ(menu.soundButton->textureName(), c.pictureBefore);
}

INSTANTIATE_TEST_SUITE_P(OffAndOn, HelloWorldSound,
                         ::testing::Values(SoundCase{1, "sound.png", "audio setMusicVolume 0.0", "mute.png"},
                                           SoundCase{0, "mute.png", "audio setMusicVolume 1.0", "sound.png"}));

TEST_F(HelloWorldTest, MoreShowsAChartboostInterstitialOnEveryTap) {
    open<HelloWorld>();
    play("tapnode moreButton\nwait 0.5\ntapnode moreButton");
    EXPECT_EQ(count("ad showChartboostInterstitial"), 2);
    EXPECT_EQ(count("scene "), 0);
}

TEST_F(HelloWorldTest, ATapWhereTheButtonsOverlapPressesEachInOrder) {
    auto& menu = open<HelloWorld>();
    // Puts all three buttons on one spot, so a single tap reaches each of them. The ordered event
    // list below shows that play does not swallow the touch and that sound and then more follow
    // it.
    menu.soundButton->setPosition(menu.playButton->position());
    menu.moreButton->setPosition(menu.playButton->position());
    tapNode("playButton");
    EXPECT_THAT(events, ElementsAre("ad showAdMobInterstitial", "ad showBanner 1", "scene LoadingScreen fade 1",
                                    "audio setMusicVolume 0.0", "ad showChartboostInterstitial"));
}

}  // namespace
