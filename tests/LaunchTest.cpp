/*
 * Follows the game from its start: the surface and the view, the loading bar, the way to the main
 * menu, and what going to the background and back does to the bar and the music. Whatever should
 * differ at the start, such as MUSIC or an existing view, is set before launch(), which runs
 * applicationDidFinishLaunching(). Audio events are matched as ordered lists, so an extra or
 * misplaced line fails.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "kit/GameState.h"
#include "shell/LoadingScreen.h"

using namespace stage;
using ::testing::ElementsAre;

namespace {

using Launch = GameTest;

TEST_F(Launch, AsksForTheSurfaceAndSetsUpTheDisplayBeforeTheFirstScreen) {
    const SurfaceAttributes s = app.surfaceAttributes();
    EXPECT_EQ((std::vector{s.red, s.green, s.blue, s.alpha, s.depth, s.stencil}), (std::vector{8, 8, 8, 8, 24, 8}));

    // Both settings differ from what is expected after the launch, so the checks below show that
    // the start really sets them.
    director().setDisplayStats(true);
    director().setAnimationInterval(1.0 / 30);
    launch();
    ASSERT_NE(director().view(), nullptr);
    EXPECT_EQ(director().view()->title(), "My Game");
    EXPECT_FALSE(director().displayStats());
    EXPECT_DOUBLE_EQ(director().animationInterval(), 1.0 / 60);
    // The banner is hidden first; the loading screen shows it as it is built.
    EXPECT_THAT(events, ElementsAre("ad hideBanner 1", "ad showBanner 1", "scene LoadingScreen"));
    EXPECT_EQ(screenName(), "LoadingScreen");
}

TEST_F(Launch, KeepsAViewTheHostAlreadyMade) {
    // The title tells the two views apart: one made by the launch would be called "My Game".
    director().setView(View::create("host window"));
    launch();
    EXPECT_EQ(director().view()->title(), "host window");
}

TEST_F(Launch, AFreshRunRoutesToTheMainMenuAndRestartsTheMusic) {
    launch();
    // Pins the end of loading to one frame: nothing has happened at 10.1 s, and the next frame
    // brings both the scene and the music.
    wait(10.1);
    EXPECT_EQ(count("scene HelloWorld"), 0);
    EXPECT_EQ(count("audio "), 0);
    frames(1);
    EXPECT_EQ(count("scene HelloWorld fade 1"), 1);
    // The router restarts the track; the main menu, as it is built, asks for it again.
    EXPECT_THAT(eventsStartingWith("audio "),
                ElementsAre("audio stopMusic release=0", "audio playMusic bg_sound.mp3 loop=1",
                            "audio playMusic bg_sound.mp3 loop=1"));
    wait(2);
    EXPECT_EQ(screenName(), "HelloWorld");
    EXPECT_EQ(IS_Level, 1);
}

TEST_F(Launch, WithSoundOffTheWayToTheMainMenuLeavesTheMusicAlone) {
    MUSIC = 0;
    launch();
    wait(12);
    EXPECT_EQ(screenName(), "HelloWorld");
    EXPECT_EQ(count("audio "), 0);
}

TEST_F(Launch, TheBackgroundFreezesTheBarAndPausesTheMusicUntilTheForeground) {
    launch();
    wait(3);
    const float before = nodeAs<ProgressTimer>("progressBar").percentage();
    clearEvents();
    // Twice the time loading takes, so a bar that kept running would have filled and left this
    // screen.
    play("background\nwait 20");
    EXPECT_FALSE(director().isAnimating());
    EXPECT_EQ(nodeAs<ProgressTimer>("progressBar").percentage(), before);
    EXPECT_EQ(screenName(), "LoadingScreen");
    play("foreground\nwait 1");
    EXPECT_THAT(eventsStartingWith("audio "), ElementsAre("audio pauseMusic", "audio resumeMusic"));
    // The bar gains 10 percent a second, and only the one second in the foreground may count.
    EXPECT_EQ(nodeAs<ProgressTimer>("progressBar").percentage(), before + 10);
    // The bar goes on from where it stopped: 4 s of loading are behind it, 6.1 s to go.
    wait(6);
    EXPECT_EQ(count("scene "), 0);
    // Eight frames are about 0.13 s, enough for the 0.1 s of loading still left.
    frames(8);
    EXPECT_EQ(count("scene HelloWorld fade 1"), 1);
}

// The music's volume is the sound switch; going away and back must not touch it.
class LaunchVolume : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(LaunchVolume, TheBackgroundAndForegroundLeaveTheVolumeAlone) {
    launch();
    wait(12);
    // The music is on after a fresh start, so the case with volume 0 needs one tap on the switch.
    if (GetParam() == 0) tapNode("soundButton");
    const float volume = director().audio().musicVolume();
    EXPECT_EQ(volume, GetParam() == 1 ? 1.0f : 0.0f);
    clearEvents();
    play("background\nwait 1\nforeground\nwait 1");
    EXPECT_THAT(eventsStartingWith("audio "), ElementsAre("audio pauseMusic", "audio resumeMusic"));
    EXPECT_EQ(director().audio().musicVolume(), volume);
    EXPECT_EQ(MUSIC, GetParam());
}

INSTANTIATE_TEST_SUITE_P(SoundOnAndOff, LaunchVolume, ::testing::Values(1, 0));

}  // namespace
