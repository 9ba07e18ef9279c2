#include <gtest/gtest.h>

#include "GameFixture.h"
#include "TourScript.h"

namespace {

// The tour visits every screen and uses every tool, so every file the game loads is asked
// for on the way: none may be missing or broken. Sounds are decoded by the real mixer on
// SDL's dummy device, so a broken MP3 shows too.
class Tour : public GameTest {};

TEST_F(Tour, EveryFileTheGameLoadsExistsAndDecodes) {
    launchWithRealSound();
    // The camera keeps its pictures where the album then finds them.
    stage::director().setPicturesFolder(pictures);
    const std::string script = tourScript();
    ASSERT_FALSE(script.empty());
    play(script);
    for (const auto& line : logs) {
        EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
    }
    EXPECT_GT(count("scene "), 10);
    EXPECT_EQ(count("photo "), 1);
}

}  // namespace
