#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "ScreenSizes.h"
#include "WaysOut.h"
#include "kit/Navigation.h"

using namespace stage;

namespace {

// Screens of every shape the game is shown on, down to the smallest window the host allows.
const Size sizes[] = {{768, 1024}, {16, 16}, {320, 480}, {601, 999}, {2048, 1536}, {3840, 2160}, {4096, 4096}};

// What the player does on a screen before looking for the way off it: the settings bar
// opened, then every list of the screen opened in turn, the finished look shown. Driver
// lines, each followed by the check; a screen not listed is only waited on.
const std::map<ScreenId, std::vector<std::string>>& visits() {
    static const std::map<ScreenId, std::vector<std::string>> steps{
        {ScreenId::Spa,
         {"wait 2", "tapnode settingsButton\nwait 1", "tapnode toolButtons[1]\nwait 1.2",
          "tapnode settingsButton\nwait 1", "dragnode toolButtons[3] 100 300 10\nwait 1.2"}},
        {ScreenId::Makeup,
         {"wait 2", "tapnode settingsButton\nwait 1", "tapnode toolButtons[1]\nwait 1.2",
          "tapnode toolButtons[5]\nwait 1.2", "tapnode settingsButton\nwait 1"}},
        {ScreenId::Dressup,
         {"wait 4", "tapnode settingsButton\nwait 1", "tap 89 99\nwait 1.2", "tap 221 101\nwait 1.2",
          "tap 575 95\nwait 1.2", "tap 700 95\nwait 1.2", "tap 575 215\nwait 1.2", "tap 700 215\nwait 1.2",
          "tapnode settingsButton\nwait 1", "tapnode showButton\nwait 2"}},
        {ScreenId::Photo,
         {"wait 4", "tapnode settingsButton\nwait 1", "tap 89 99\nwait 1.2", "tap 575 215\nwait 1.2",
          "tapnode showButton\nwait 2"}},
    };
    return steps;
}

class WaysOut : public GameTest, public ::testing::WithParamInterface<Size> {};

TEST_P(WaysOut, EveryScreenKeepsAWayOffItOnTheScreenWhateverThePlayerOpens) {
    launch(GetParam());
    static const std::vector<std::string> justLooking{"wait 2"};
    for (const ScreenRow& row : screenRows()) {
        if (!waysOf(row.id)) continue;  // it leaves by itself
        SCOPED_TRACE(row.name);
        director().replaceScene(createScene(row.id));
        frames(1);
        ASSERT_EQ(screenName(), row.name);
        const auto planned = visits().find(row.id);
        for (const std::string& step : planned == visits().end() ? justLooking : planned->second) {
            playLeniently(step);
            if (screenName() != row.name) break;  // a way was taken
            ASSERT_TRUE(needsWayOut()) << step;
            EXPECT_FALSE(reachableWaysOut().empty()) << "after '" << step << "': " << describeWaysOut();
        }
    }
}

// A screen the player leaves by a tap is one of those the check looks at.
using WaysOutListed = GameTest;

TEST_F(WaysOutListed, EveryScreenButTheLoadingScreenHasItsWaysOut) {
    for (const ScreenRow& row : screenRows()) {
        EXPECT_EQ(waysOf(row.id) != nullptr, row.id != ScreenId::Loading) << row.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WaysOut, ::testing::ValuesIn(sizes), SizeNames{});

}  // namespace
