/*
 * Checks the screen where the girl is chosen: a name plate sets Is_Charecter, and a second later
 * the first activity flagged opens, while the home button leads through the loading screen to the
 * map. The IS_ flags have to be set before the plate is touched; these tests set them before
 * open(). GoToNext and DecodedAhead share NextCase, one checking which screen opens and when, the
 * other that the opening frame decodes no picture.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>

#include "GameFixture.h"
#include "kit/GameState.h"
#include "shell/levelscreen.h"
#include "stage/director/director.h"
#include "stage/render/texture_cache.h"

using namespace stage;

namespace {

using LevelscreenTest = GameTest;

std::string plate(int i) { return "characterNames[" + std::to_string(i) + "]"; }

struct NextCase {
    std::array<int, 4> flags;  // IS_spa, IS_makeup, IS_dressup, IS_Photo
    const char* opens;         // nullptr: the screen stays
};

class GoToNext : public GameTest, public ::testing::WithParamInterface<NextCase> {};

TEST_P(GoToNext, OpensTheFirstActivityFlaggedASecondAfterTheGirlIsChosen) {
    const NextCase& c = GetParam();
    std::tie(IS_spa, IS_makeup, IS_dressup, IS_Photo) = std::tuple(c.flags[0], c.flags[1], c.flags[2], c.flags[3]);
    open<levelscreen>();
    tapNode(plate(3));
    EXPECT_EQ(Is_Charecter, 3);
    // Stops three frames short of the second, at 0.95 s, where nothing may have opened yet. The
    // two frames that follow must bring the scene, which pins the delay to within a few frames.
    wait(1 - 3 / 60.0);
    EXPECT_EQ(count("scene "), 0);
    frames(2);
    if (c.opens) {
        EXPECT_EQ(count(std::string("scene ") + c.opens + " fade 1"), 1);
    } else {
        EXPECT_EQ(count("scene "), 0);
        // Rules out a change that merely comes late when no activity is flagged.
        wait(3);
        EXPECT_EQ(screenName(), "levelscreen");
    }
}

// In {0, 1, 0, 1} two activities are flagged, and makeup has to win over the photo because it
// comes earlier in the order.
INSTANTIATE_TEST_SUITE_P(EveryActivity, GoToNext,
                         ::testing::Values(NextCase{{1, 0, 0, 0}, "SpaView"}, NextCase{{0, 1, 0, 0}, "MakeupView"},
                                           NextCase{{0, 0, 1, 0}, "DressupView"}, NextCase{{0, 0, 0, 1}, "Photo_View"},
                                           NextCase{{0, 1, 0, 1}, "MakeupView"}, NextCase{{0, 0, 0, 0}, nullptr}),
                         [](const auto& info) {
                             // The flags are part of the name because MakeupView occurs twice and
                             // test names must differ: the cases become MakeupView0100 and
                             // MakeupView0101.
                             std::string name = info.param.opens ? info.param.opens : "Nothing";
                             for (int flag : info.param.flags) name += std::to_string(flag);
                             return name;
                         });

class DecodedAhead : public GameTest, public ::testing::WithParamInterface<NextCase> {};

// Her activity's pictures are decoded in the second after the girl is chosen, a slice a
// frame, so the frame that opens it decodes none.
TEST_P(DecodedAhead, TheFrameThatOpensTheActivityDecodesNoPicture) {
    const NextCase& c = GetParam();
    std::tie(IS_spa, IS_makeup, IS_dressup, IS_Photo) = std::tuple(c.flags[0], c.flags[1], c.flags[2], c.flags[3]);
    open<levelscreen>();
    TextureCache& cache = director().textureCache();
    tapNode(plate(2));
    // Goes one frame at a time, so the count can be taken right before and right after the frame
    // that opens the scene. The limit of 90 frames, 1.5 s, ends the loop if nothing opens, and the
    // check after it then fails.
    for (int frame = 0; frame < 90 && count("scene ") == 0; ++frame) {
        const auto before = cache.decodedCount();
        frames(1);
        if (count("scene ")) {
            EXPECT_EQ(cache.decodedCount(), before) << "decoded while opening " << c.opens;
        }
    }
    EXPECT_EQ(count(std::string("scene ") + c.opens + " fade 1"), 1);
}

// Each screen occurs once here, so its name alone is a unique test name.
INSTANTIATE_TEST_SUITE_P(EveryActivity, DecodedAhead,
                         ::testing::Values(NextCase{{1, 0, 0, 0}, "SpaView"}, NextCase{{0, 1, 0, 0}, "MakeupView"},
                                           NextCase{{0, 0, 1, 0}, "DressupView"}, NextCase{{0, 0, 0, 1}, "Photo_View"}),
                         [](const auto& info) { return std::string(info.param.opens); });

TEST_F(LevelscreenTest, OnlyTheNamePlatesChooseAGirlAndTheLaterPlateWins) {
    // With an activity flagged, a choice would open a screen, so no scene after 1.5 s shows that
    // the pictures of the girls choose nothing.
    IS_spa = 1;
    open<levelscreen>();
    for (int i = 1; i <= 4; ++i) tapNode("characterImages[" + std::to_string(i) + "]");
    wait(1.5);
    EXPECT_EQ(Is_Charecter, 0);
    EXPECT_EQ(count("scene "), 0);

    tapNode(plate(1));
    wait(0.5);
    tapNode(plate(4));
    // Plate 1 touched again after plate 4 does not take the choice back.
    tapNode(plate(1));
    EXPECT_EQ(Is_Charecter, 4);
    wait(1);
    EXPECT_EQ(count("scene SpaView fade 1"), 1);
    // Three plate touches must still lead to a single scene change.
    EXPECT_EQ(count("scene "), 1);
}

TEST_F(LevelscreenTest, HomeLeadsThroughOneAdvertisementAndTheLoadingScreenToTheMap) {
    open<levelscreen>();
    tapNode("homeButton");
    // A further tap right after home must add neither a second advertisement nor a second scene.
    tap(50, 850);
    EXPECT_EQ(IS_Level, 6);
    EXPECT_EQ(count("ad showAdMobInterstitial"), 1);
    EXPECT_EQ(count("scene LoadingScreen fade 1"), 1);
    wait(12);
    EXPECT_EQ(screenName(), "Map_View");
}

TEST_F(LevelscreenTest, HomeRightAfterAPlateStillLeadsToTheMap) {
    // The photo is flagged and home is touched half a second into the plate's delay, so the
    // pending Photo_View has to be given up for the way to the map.
    IS_Photo = 1;
    open<levelscreen>();
    tapNode(plate(2));
    wait(0.5);
    tapNode("homeButton");
    wait(12);
    EXPECT_EQ(screenName(), "Map_View");
    EXPECT_EQ(count("scene Photo_View"), 0);
}

TEST_F(LevelscreenTest, MoreOnlyPulses) {
    auto& screen = open<levelscreen>();
    tapNode("moreButton");
    // From 0.8 × to the full uniform scale: the pulse ran, before the wobble's first step.
    wait(0.5);
    EXPECT_NEAR(screen.moreButton->scaleX(), screen.ratios.uniform(), 1e-4);
    EXPECT_EQ(count("ad "), 0);
    EXPECT_EQ(count("scene "), 0);
}

}  // namespace
