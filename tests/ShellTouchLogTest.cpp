/*
 * Plays a scripted gesture on a shell screen and compares the position lines it logs, in order,
 * with the expected ones. LoadingScreen, HelloWorld and Map_View log the moves of a drag, while
 * levelscreen logs the end of a touch with a running number. The gestures use design points and
 * the logs use screen points, so the expected numbers are scaled and rounded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "shell/HelloWorld.h"
#include "shell/LoadingScreen.h"
#include "shell/Map_View.h"
#include "shell/levelscreen.h"

using namespace stage;

namespace {

// The shell screens' position log lines, in raw screen points: on 1080 × 1920 the design
// points (150, 100) and (200, 100) are (210.9, 187.5) and (281.25, 187.5).
struct LogCase {
    const char* screen;
    std::unique_ptr<Scene> (*open)();
    const char* gesture;
    std::vector<std::string> lines;
};

class ShellTouchLog : public GameTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(ShellTouchLog, WritesTheTouchPositionsItsScreenLogs) {
    const LogCase& c = GetParam();
    launch({1080, 1920});
    // Puts the screen up directly, without the way through the menus; one frame later it is the
    // running scene.
    director().replaceScene(c.open());
    frames(1);
    ASSERT_EQ(screenName(), c.screen);
    clearEvents();
    play(c.gesture);
    EXPECT_EQ(logs, c.lines);
}

// Two moves, to (150, 100) and (200, 100). The starting point (100, 100) appears in no expected
// line, since putting the finger down isn't logged.
const char* const drag = "drag 100 100 200 100 2";

// levelscreen comes up twice, so the test's name takes the case's index to stay unique.
INSTANTIATE_TEST_SUITE_P(
    EveryShellScreen, ShellTouchLog,
    ::testing::Values(LogCase{"LoadingScreen", LoadingScreen::createScene, drag, {"211 188", "281 188"}},
                      LogCase{"HelloWorld", HelloWorld::createScene, drag, {"POSX 211,POSY 188", "POSX 281,POSY 188"}},
                      LogCase{"Map_View", Map_View::createScene, drag, {"POSX 211,POSY 188", "POSX 281,POSY 188"}},
                      // Counted from 1, so the first line says 2.
                      LogCase{"levelscreen",
                              levelscreen::createScene,
                              "drag 100 100 200 100 2\ntap 150 100",
                              {"2===POSX 281,POSY 188", "3===POSX 211,POSY 188"}},
                      // A touch the system takes away ends as if lifted.
                      LogCase{"levelscreen",
                              levelscreen::createScene,
                              "down 200 100\nbackground\nforeground",
                              {"2===POSX 281,POSY 188"}}),
    [](const auto& info) { return std::string(info.param.screen) + std::to_string(info.index); });

}  // namespace
