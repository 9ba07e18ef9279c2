/*
 * Builds shell screens with the MUSIC flag at 1 or 0 and compares the audio and advertising events
 * logged during the build with an exact list. Each case holds a scene factory, the flag and the
 * expected lines, and one parameterised test runs them all.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "kit/GameState.h"
#include "shell/HelloWorld.h"
#include "shell/LoadingScreen.h"
#include "shell/Map_View.h"
#include "shell/levelscreen.h"

using namespace stage;

namespace {

// What building each shell screen asks of the audio and the advertising.
struct BuildCase {
    const char* screen;
    std::unique_ptr<Scene> (*create)();
    int music;
    std::vector<std::string> calls;
};

class ShellBuild : public GameTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(ShellBuild, AsksForTheMusicOnlyWhileSoundIsOn) {
    const BuildCase& c = GetParam();
    launch();
    MUSIC = c.music;
    // Drops whatever launch() logged, so that the list below holds only events from create().
    clearEvents();
    auto scene = c.create();
    std::vector<std::string> calls;
    for (const auto& e : events) {
        if (e.starts_with("audio ") || e.starts_with("ad ")) calls.push_back(e);
    }
    // Whole lists are compared, so a repeated or reordered request fails as well as a missing one;
    // with MUSIC at 0 an empty list means that no such event came.
    EXPECT_EQ(calls, c.calls);
}

const std::string music = "audio playMusic bg_sound.mp3 loop=1";

INSTANTIATE_TEST_SUITE_P(
    EveryShellScreen, ShellBuild,
    ::testing::Values(BuildCase{"HelloWorld", HelloWorld::createScene, 1, {music}},
                      BuildCase{"HelloWorld", HelloWorld::createScene, 0, {}},
                      BuildCase{"Map_View", Map_View::createScene, 1, {music}},
                      BuildCase{"Map_View", Map_View::createScene, 0, {}},
                      BuildCase{"levelscreen", levelscreen::createScene, 1, {music}},
                      BuildCase{"levelscreen", levelscreen::createScene, 0, {}},
                      // The banner is asked for again on every visit.
                      BuildCase{"LoadingScreen", LoadingScreen::createScene, 1, {"ad showBanner 1"}}),
    [](const auto& info) { return std::string(info.param.screen) + "Music" + std::to_string(info.param.music); });

}  // namespace
