/*
 * Covers the map's four signs and its home button. A sign sets its own activity flag, clears the
 * other three and opens the character select a second later; that screen then uses the flag to
 * choose the room. Home leaves at once and must win over a sign still waiting to open its scene.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "GameFixture.h"
#include "kit/GameState.h"
#include "shell/Map_View.h"

using namespace stage;

namespace {

using MapViewTest = GameTest;

// In the order of the signs, so sign i owns entry i - 1.
std::array<int, 4> flags() { return {IS_spa, IS_makeup, IS_dressup, IS_Photo}; }

std::string sign(int i) { return "activityNames[" + std::to_string(i) + "]"; }

class MapSign : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(MapSign, SetsItsOwnFlagAloneAndOpensTheCharacterSelectASecondLater) {
    const int i = GetParam();
    // All start at 1, so that a flag the sign fails to clear shows up.
    IS_spa = IS_makeup = IS_dressup = IS_Photo = 1;
    auto& map = open<Map_View>();
    const float uniform = map.ratios.uniform();
    tapNode(sign(i));
    std::array<int, 4> expected{};
    expected[i - 1] = 1;
    EXPECT_EQ(flags(), expected);
    Sprite& picked = *map.activityNames[i - 1];
    EXPECT_EQ(picked.opacity(), UsedOpacity);

    wait(1 - 3 / 60.0);
    EXPECT_EQ(count("scene "), 0);
    // After its pulse the sign keeps the uniform scale, not its two ratios.
    EXPECT_NEAR(picked.scaleX(), uniform, 1e-4);
    EXPECT_NEAR(picked.scaleY(), uniform, 1e-4);
    frames(2);
    EXPECT_EQ(count("scene levelscreen fade 1"), 1);
    EXPECT_EQ(count("ad "), 0);
}

INSTANTIATE_TEST_SUITE_P(EverySign, MapSign, ::testing::Values(1, 2, 3, 4));

TEST_F(MapViewTest, ALaterSignOverwritesTheFlagsButNotTheDeadline) {
    open<Map_View>({1080, 1920});
    tapNode(sign(1));
    wait(0.3);
    tapNode(sign(3));
    wait(0.3);
    // A used sign does nothing.
    tapNode(sign(1));
    // The second tap on sign 1 would have given {1, 0, 0, 0}; the flags of sign 3 stand.
    EXPECT_EQ(flags(), (std::array{0, 0, 1, 0}));
    // 1.05 s after the first sign, well before 1 s after the second.
    wait(0.35);
    EXPECT_EQ(count("scene levelscreen fade 1"), 1);
    EXPECT_EQ(count("scene "), 1);

    wait(1);
    // The overwritten flags decide the way on: with the third one set, the character leads to
    // DressupView.
    tapNode("characterNames[2]");
    wait(1.1);
    EXPECT_EQ(count("scene DressupView fade 1"), 1);
}

TEST_F(MapViewTest, HomeGoesStraightToTheMainMenuWithoutAnAdvertisement) {
    open<Map_View>();
    tapNode("homeButton");
    tap(50, 850);
    EXPECT_EQ(count("scene HelloWorld fade 1"), 1);
    wait(3);
    EXPECT_EQ(screenName(), "HelloWorld");
    EXPECT_EQ(count("scene "), 1);
    EXPECT_EQ(count("ad "), 0);
    EXPECT_EQ(count("audio playSound"), 0);
}

TEST_F(MapViewTest, HomeRightAfterASignStillEndsOnTheMainMenu) {
    open<Map_View>();
    tapNode(sign(2));
    wait(0.5);
    tapNode("homeButton");
    wait(3);
    EXPECT_EQ(screenName(), "HelloWorld");
    // The sign's second runs out during the wait above, yet its scene must not start; the flag it
    // set remains.
    EXPECT_EQ(count("scene levelscreen"), 0);
    EXPECT_EQ(IS_makeup, 1);
}

}  // namespace
