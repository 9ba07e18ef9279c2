#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "kit/Navigation.h"
#include "stage/director/director.h"
#include "stage/render/texture_cache.h"

using namespace stage;

namespace {

// A screen's usual way on, whose pictures the screen decodes while it is shown.
struct WayOn {
    const char* name;  // the test's (the screen table is not there when tests are listed)
    ScreenId from;
    std::vector<std::string> before;  // taps that bring the way on into reach, a second apart
    const char* tap;
    const char* opens;
};

void PrintTo(const WayOn& way, std::ostream* out) { *out << way.name; }

class WaysOnDecodedAhead : public GameTest, public ::testing::WithParamInterface<WayOn> {};

// A tap that opens a screen builds it inside the touch: had its pictures not been decoded
// meanwhile, that one frame would decode them all.
TEST_P(WaysOnDecodedAhead, TheTapThatOpensTheNextScreenDecodesNoPicture) {
    const WayOn& c = GetParam();
    launch();
    // Opened twice, so what the launch decoded ahead has lapsed.
    for (int i = 0; i < 2; ++i) {
        director().replaceScene(createScene(c.from));
        frames(1);
    }
    wait(2);
    for (const std::string& name : c.before) {
        tapNode(name);
        wait(1);
    }
    clearEvents();
    const auto before = director().textureCache().decodedCount();
    tapNode(c.tap);
    ASSERT_EQ(count(std::string("scene ") + c.opens), 1) << "the tap opens " << c.opens;
    EXPECT_EQ(director().textureCache().decodedCount(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WaysOnDecodedAhead,
    ::testing::Values(WayOn{"Map", ScreenId::Map, {}, "homeButton", "HelloWorld"},
                      WayOn{"Album", ScreenId::Album, {}, "backButton", "HelloWorld"},
                      WayOn{"MainMenu", ScreenId::MainMenu, {}, "playButton", "LoadingScreen"},
                      WayOn{"MainMenuAlbum", ScreenId::MainMenu, {}, "albumButton", "AlbumView"},
                      WayOn{"SpaSettingsBar", ScreenId::Spa, {"settingsButton"}, "menuButton", "LoadingScreen"},
                      WayOn{"DressupFinalView", ScreenId::Dressup, {"showButton"}, "homeButton", "HelloWorld"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
