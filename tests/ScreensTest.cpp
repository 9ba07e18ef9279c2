/*
 * Checks the table of screens and the ways between them: that rows and scenes agree by name, that
 * building a screen ahead of time has no effect outside its nodes, and that codes and flags lead
 * to the right rows. Rehearsals are compared against the event list, the logs and a description of
 * the game state taken before the build. The final test follows one change of screen through the
 * loading screen to its arrival.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "kit/GameState.h"
#include "kit/Navigation.h"
#include "stage/time/background_work.h"

using namespace stage;

namespace {

using ScreensTest = GameTest;

// Outside checks (the driver's "scene" lines, QA scripts) know the screens by the names of
// their rows; a row's scene holds the screen of that name alone.
TEST_F(ScreensTest, EveryRowNamesTheOneScreenItsSceneHolds) {
    launch();
    std::set<std::string> names;
    for (const ScreenRow& row : screenRows()) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second) << "two rows of one name";
        const auto scene = createScene(row.id);
        ASSERT_EQ(scene->children().size(), 1u);
        EXPECT_EQ(scene->children().front()->typeName(), row.name);
    }
}

// A screen built beforehand to list its pictures changes nothing but its own nodes, in
// whatever state the game is: nothing is heard, logged, or set.
TEST_F(ScreensTest, EveryRehearsableRowIsBuiltBeforehandWithoutReachingBeyondItsNodes) {
    launch();
    // Two opposite states, girl 0 with music on and girl 3 with music off: a build that writes a
    // fixed value over either variable can match one state but not both.
    for (const int girl : {0, 3}) {
        Is_Charecter = girl;
        MUSIC = girl ? 0 : 1;
        for (const ScreenRow& row : screenRows()) {
            if (!row.rehearsable) continue;
            SCOPED_TRACE(std::string(row.name) + " girl " + std::to_string(girl));
            clearEvents();
            const std::string state = describeGameState();
            const Rehearsal::Outcome rehearsed = rehearseScreen(row.id);
            // Comparing with an empty list, not a count, prints the offending entries when it
            // fails.
            EXPECT_EQ(rehearsed.breaches, std::vector<std::string>{});
            EXPECT_FALSE(rehearsed.pictures.empty());
            EXPECT_EQ(events, std::vector<std::string>{});
            EXPECT_EQ(logs, std::vector<std::string>{});
            EXPECT_EQ(describeGameState(), state);
        }
    }
}

// What a build must not do is named, however it does it.
TEST_F(ScreensTest, ARehearsedBuildThatReachesBeyondItsNodesIsNamed) {
    launch();
    // Each build commits one breach, and the text beside it is how the report must begin; the rest
    // of the message is left open.
    const struct {
        const char* breach;
        std::function<void()> build;
    } cases[] = {
        {"the game state (", [] { IS_Level = 4; }},
        {"a scene change", [] { director().replaceScene(Scene::create()); }},
        {"background work",
         [] { director().backgroundWork().start("x", [] { return BackgroundWork::Completion{}; }); }},
        {"a timer outliving the build", [] { director().runningScene()->scheduleOnce([](float) {}, 5, "late"); }},
        {"asked for LoadingScreen's pictures ahead", [] { decodeAheadFor(ScreenId::Loading); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.breach);
        clearEvents();
        const Rehearsal::Outcome rehearsed = Rehearsal::rehearse(c.build, describeGameState);
        // One cause must give one report. The ASSERT also guards the index on the next line.
        ASSERT_EQ(rehearsed.breaches.size(), 1u);
        EXPECT_TRUE(rehearsed.breaches[0].starts_with(c.breach)) << rehearsed.breaches[0];
        EXPECT_EQ(events, std::vector<std::string>{}) << "nothing of it is printed";
        // Whatever a case left behind in the state, the work queue or the timers is cleared, so
        // the next case is judged on its own breach.
        resetGameState();
        director().backgroundWork().drain();
        director().runningScene()->unschedule("late");
    }
}

TEST_F(ScreensTest, TheRouterKnowsTheFiveCodesAndEveryOtherIsTheMainMenu) {
    EXPECT_EQ(routedScreen(2), ScreenId::Makeup);
    EXPECT_EQ(routedScreen(3), ScreenId::Dressup);
    EXPECT_EQ(routedScreen(4), ScreenId::Photo);
    EXPECT_EQ(routedScreen(5), ScreenId::CharacterSelect);
    EXPECT_EQ(routedScreen(6), ScreenId::Map);
    // The values sit just outside the known range 2 to 6 on both sides, and far from it.
    for (int other : {-1, 0, 1, 7, 1000}) EXPECT_EQ(routedScreen(other), ScreenId::MainMenu) << other;
}

TEST_F(ScreensTest, TheActivitiesAreTheFourWithAFlagInTheMapsOrder) {
    const auto activities = activityRows();
    ASSERT_EQ(activities.size(), 4u);
    // Addresses are compared, not values, since several flags may hold the same number.
    EXPECT_EQ(activities[0]->activityFlag, &IS_spa);
    EXPECT_EQ(activities[1]->activityFlag, &IS_makeup);
    EXPECT_EQ(activities[2]->activityFlag, &IS_dressup);
    EXPECT_EQ(activities[3]->activityFlag, &IS_Photo);
}

TEST_F(ScreensTest, OpeningThroughTheLoadingScreenSetsTheCodeAndArrivesAfterTheBar) {
    launch();
    frames(1);
    clearEvents();
    openThroughLoading(ScreenId::Dressup, ScreenChange::Cut);
    // The code is set at once, before any frame, and is the one the router turns into Dressup.
    EXPECT_EQ(IS_Level, 3);
    frames(1);
    EXPECT_EQ(screenName(), "LoadingScreen");
    // A cut is printed without a fade, while the arrival further down carries one.
    EXPECT_EQ(count("scene LoadingScreen fade"), 0);
    wait(10.2);
    EXPECT_EQ(count("scene DressupView fade 1"), 1);
}

}  // namespace
