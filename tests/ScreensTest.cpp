#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GameFixture.h"
#include "kit/GameState.h"
#include "kit/Navigation.h"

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

TEST_F(ScreensTest, TheRouterKnowsTheFiveCodesAndEveryOtherIsTheMainMenu) {
    EXPECT_EQ(routedScreen(2), ScreenId::Makeup);
    EXPECT_EQ(routedScreen(3), ScreenId::Dressup);
    EXPECT_EQ(routedScreen(4), ScreenId::Photo);
    EXPECT_EQ(routedScreen(5), ScreenId::CharacterSelect);
    EXPECT_EQ(routedScreen(6), ScreenId::Map);
    for (int other : {-1, 0, 1, 7, 1000}) EXPECT_EQ(routedScreen(other), ScreenId::MainMenu) << other;
}

TEST_F(ScreensTest, TheActivitiesAreTheFourWithAFlagInTheMapsOrder) {
    const auto activities = activityRows();
    ASSERT_EQ(activities.size(), 4u);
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
    EXPECT_EQ(IS_Level, 3);
    frames(1);
    EXPECT_EQ(screenName(), "LoadingScreen");
    EXPECT_EQ(count("scene LoadingScreen fade"), 0);
    wait(10.2);
    EXPECT_EQ(count("scene DressupView fade 1"), 1);
}

}  // namespace
