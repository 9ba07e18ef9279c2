#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "WaysOut.h"
#include "album/AlbumView.h"
#include "dressup/DressupView.h"
#include "makeup/MakeupView.h"
#include "photo/Photo_View.h"
#include "shell/HelloWorld.h"
#include "shell/Map_View.h"
#include "shell/levelscreen.h"
#include "spa/SpaView.h"

using namespace stage;

namespace {

// Screens of every shape the game is shown on, down to the smallest window the host allows.
const Size sizes[] = {{768, 1024}, {16, 16}, {320, 480}, {601, 999}, {2048, 1536}, {3840, 2160}, {4096, 4096}};

// What the player does on a screen before looking for the way off it: the settings bar
// opened, then every list of the screen opened in turn, the finished look shown.
struct Visit {
    const char* screen;
    std::function<std::unique_ptr<Scene>()> create;
    std::vector<std::string> steps;  // driver lines, each followed by the check
};

const Visit visits[] = {
    {"HelloWorld", HelloWorld::createScene, {"wait 2"}},
    {"AlbumView", AlbumView::createScene, {"wait 2"}},
    {"Map_View", Map_View::createScene, {"wait 2"}},
    {"levelscreen", levelscreen::createScene, {"wait 2"}},
    {"SpaView",
     SpaView::createScene,
     {"wait 2", "tapnode settingsButton\nwait 1", "tapnode toolButtons[1]\nwait 1.2", "tapnode settingsButton\nwait 1",
      "dragnode toolButtons[3] 100 300 10\nwait 1.2"}},
    {"MakeupView",
     MakeupView::createScene,
     {"wait 2", "tapnode settingsButton\nwait 1", "tapnode toolButtons[1]\nwait 1.2",
      "tapnode toolButtons[5]\nwait 1.2", "tapnode settingsButton\nwait 1"}},
    {"DressupView",
     DressupView::createScene,
     {"wait 4", "tapnode settingsButton\nwait 1", "tap 89 99\nwait 1.2", "tap 221 101\nwait 1.2",
      "tap 575 95\nwait 1.2", "tap 700 95\nwait 1.2", "tap 575 215\nwait 1.2", "tap 700 215\nwait 1.2",
      "tapnode settingsButton\nwait 1", "tapnode showButton\nwait 2"}},
    {"Photo_View",
     Photo_View::createScene,
     {"wait 4", "tapnode settingsButton\nwait 1", "tap 89 99\nwait 1.2", "tap 575 215\nwait 1.2",
      "tapnode showButton\nwait 2"}},
};

class WaysOut : public GameTest, public ::testing::WithParamInterface<Size> {};

TEST_P(WaysOut, EveryScreenKeepsAWayOffItOnTheScreenWhateverThePlayerOpens) {
    launch(GetParam());
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.screen);
        director().replaceScene(v.create());
        frames(1);
        ASSERT_EQ(screenName(), v.screen);
        for (const std::string& step : v.steps) {
            playLeniently(step);
            if (screenName() != v.screen) break;  // a way was taken
            ASSERT_TRUE(needsWayOut()) << step;
            EXPECT_FALSE(reachableWaysOut().empty()) << "after '" << step << "': " << describeWaysOut();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, WaysOut, ::testing::ValuesIn(sizes), [](const auto& info) {
    return std::to_string(static_cast<int>(info.param.width)) + "x" +
           std::to_string(static_cast<int>(info.param.height));
});

}  // namespace
