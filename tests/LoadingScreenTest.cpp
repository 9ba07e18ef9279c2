/*
 * Runs the loading screen in game time, in ticks of 0.1 s, and checks what it shows, when it hands
 * over and where it goes. The plain tests open the screen and compare its label, bar and counter,
 * or count the scene changes among the recorded events. The parameterised ones set the level and
 * music globals before opening the screen, wait past the last tick and see which scene starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "GameFixture.h"
#include "kit/GameState.h"
#include "shell/LoadingScreen.h"
#include "stage/scene/label.h"
#include "stage/scene/progress_timer.h"

using namespace stage;

namespace {

using LoadingScreenTest = GameTest;

TEST_F(LoadingScreenTest, EachTickShowsTheValueBeforeItsStepAndTheLabelNeverShows100) {
    auto& screen = open<LoadingScreen>();
    EXPECT_EQ(screen.percentLabel->string(), "0  %");
    EXPECT_EQ(screen.progressBar->percentage(), 0);
    // Label and counter trail the bar by one: tick 1 gives "0 %" and 1, tick 100 gives "99 %" and
    // 100. Tick 101 must change none of them, hence the min. The opening label has two spaces
    // before the sign, a stepped one has one.
    for (int tick = 1; tick <= 101; ++tick) {
        wait(0.1);
        EXPECT_EQ(screen.percentLabel->string(), std::to_string(std::min(tick, 100) - 1) + " %") << "tick " << tick;
        EXPECT_EQ(screen.progressBar->percentage(), std::min(tick, 100)) << "tick " << tick;
        EXPECT_EQ(screen.percent, std::min(tick, 100) - 1);
    }
}

TEST_F(LoadingScreenTest, TheRouterStartsOnceAtTheHundredAndFirstTick) {
    open<LoadingScreen>();
    wait(10.1);
    EXPECT_EQ(count("scene "), 0);
    // The wait ends just short of the route, so a single frame more must bring it.
    frames(1);
    EXPECT_EQ(count("scene "), 1);
    wait(5);
    EXPECT_EQ(count("scene "), 1);
}

TEST_F(LoadingScreenTest, TouchesNeitherSkipNorSpeedUpTheLoading) {
    open<LoadingScreen>();
    const double built = director().time();
    play("tap 392 455\ndrag 100 100 700 900 30\ntap 384 512");
    // The script takes time of its own, so the wait is cut to end 10.1 s after the screen was
    // built, the same moment as without touches.
    wait(built + 10.1 - director().time());
    EXPECT_EQ(count("scene "), 0);
    frames(1);
    EXPECT_EQ(count("scene "), 1);
}

TEST_F(LoadingScreenTest, LogsTheVisibleWidthAndKeepsTheLabelItsOwnSizeOnAnyScreen) {
    launch({1080, 1920});
    EXPECT_NE(std::find(logs.begin(), logs.end(), "1080"), logs.end());
    const Node& label = node("percentLabel");
    EXPECT_EQ(label.scaleX(), 1);
    EXPECT_EQ(label.scaleY(), 1);
    EXPECT_EQ(label.position(), (Vec2{392 * 1080 / 768.0f, 540 * 1920 / 1024.0f}));
    EXPECT_EQ(node("progressBar").scaleY(), 1920 / 1024.0f);
}

struct Route {
    int level;
    int music;
    const char* screen;
    bool restartsMusic;
};

class Router : public GameTest, public ::testing::WithParamInterface<Route> {};

TEST_P(Router, OpensTheScreenTheLevelNamesAndLeavesTheLevelAsItWas) {
    const Route& route = GetParam();
    IS_Level = route.level;
    MUSIC = route.music;
    open<LoadingScreen>();
    wait(10.2);
    EXPECT_EQ(count(std::string("scene ") + route.screen + " fade 1"), 1);
    EXPECT_EQ(count("scene "), 1);
    EXPECT_EQ(count("audio stopMusic release=0"), route.restartsMusic ? 1 : 0);
    EXPECT_EQ(IS_Level, route.level);
    wait(1);
    EXPECT_EQ(screenName(), route.screen);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, Router,
                         ::testing::Values(Route{2, 1, "MakeupView", false}, Route{3, 1, "DressupView", false},
                                           Route{4, 1, "Photo_View", false}, Route{5, 1, "levelscreen", false},
                                           Route{6, 1, "Map_View", false}, Route{1, 1, "HelloWorld", true},
                                           Route{0, 1, "HelloWorld", true}, Route{7, 1, "HelloWorld", true},
                                           Route{-2, 1, "HelloWorld", true}, Route{1, 0, "HelloWorld", false}),
                         [](const auto& info) {
                             // A test name cannot hold a minus sign, so -2 becomes LevelMinus2;
                             // the suffix keeps the two routes of level 1 apart.
                             const Route& r = info.param;
                             return "Level" + std::string(r.level < 0 ? "Minus" : "") +
                                    std::to_string(std::abs(r.level)) + (r.music ? "" : "SoundOff");
                         });

}  // namespace
