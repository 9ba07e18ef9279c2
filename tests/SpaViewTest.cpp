/*
 * Opens the spa on screens of several shapes and compares the scene it builds with tables of
 * expected values. The SpaBuild tests run once per screen size and cover the nodes' pictures,
 * scales and places, the drawing order and the row of panel buttons. The SpaTest cases after them
 * cover the panel's size and what depends on game state set before the spa opens, namely the girl
 * and the sound button, and then open the settings bar. Expected places are mostly design-grid
 * numbers, turned into screen points through ScreenRatios.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "SpaFixture.h"
#include "kit/GameState.h"
#include "stage/render/blend_func.h"
#include "stage/scene/scroll_view.h"
#include "stage/scene/sprite.h"

using namespace stage;

namespace {

enum class Place { Design, Screen };  // design-grid point, or screen points as they are
// Full stretches x and y each by its own ratio, Uniform uses one common factor for both, RatioY
// applies the y ratio to both, and None leaves the node at its own size.
enum class Scaled { Full, Uniform, RatioY, None };

struct Expected {
    const char* name;
    const char* picture;  // null: not a picture
    Vec2 at;
    Place place;
    Scaled scaled;
    // Multiplies the scale that Scaled gives: moreButton must stand at 0.8 times the uniform ratio
    // on both axes.
    float factor;
    int z;
    // Kept apart from opacity because the spa uses both ways of not showing a node: the masks
    // start invisible at opacity 255, the water drops visible at opacity 0.
    bool visible;
    int opacity;
};

// Of the numbered nodes only a few stand here, mostly the first and last of a series; the drawing
// order test names the rest. The place of smoke is relative to its parent smokeTool, so it is
// compared without the screen's ratios.
constexpr Expected Nodes[] = {
    {"background", "spaview_bg.png", {384, 512}, Place::Design, Scaled::Full, 1, 0, true, 255},
    {"character", "spa_character.png", {384, 512}, Place::Design, Scaled::Full, 1, 0, true, 255},
    {"bottomPanel", "Bottom_panel.png", {385, 83}, Place::Design, Scaled::Full, 1, 10, true, 255},
    {"settingsButton", "setting_button.png", {60, 864}, Place::Design, Scaled::Uniform, 1, 30, true, 255},
    {"soundButton", "level_sound.png", {60, 864}, Place::Design, Scaled::Uniform, 1, 28, true, 255},
    {"menuButton", "level_menu.png", {60, 864}, Place::Design, Scaled::Uniform, 1, 28, true, 255},
    {"refreshButton", "level_ref.png", {60, 864}, Place::Design, Scaled::Uniform, 1, 28, true, 255},
    {"moreButton", "more.png", {50, 250}, Place::Design, Scaled::Uniform, 0.8f, 10, true, 255},
    {"headTowel", "spa_towel.png", {384, 512}, Place::Design, Scaled::Full, 1, 5, true, 255},
    {"lips", "spa_lips.png", {382, 259}, Place::Design, Scaled::Full, 1, 10, true, 255},
    {"closedEyes", "spa_close_eye.png", {378, 467}, Place::Design, Scaled::Full, 1, 10, false, 255},
    {"eyeBrow", "spa_eye_brow.png", {384, 512}, Place::Design, Scaled::Full, 1, 10, true, 255},
    {"darkCircles", "spa_dark_circle.png", {383, 433}, Place::Design, Scaled::Full, 1, 7, true, 255},
    {"dirtyFace", "spa_derty_face.png", {389, 435}, Place::Design, Scaled::Full, 1, 1, true, 255},
    {"dirtyFaceArea", "spa_derty_face.png", {389, 435}, Place::Design, Scaled::Full, 0.3f, 1, true, 0},
    {"pimples[1]", "pimple_1.png", {378, 528}, Place::Design, Scaled::Full, 1, 4, true, 255},
    {"pimples[5]", "pimple_1.png", {388, 410}, Place::Design, Scaled::Full, 1, 4, true, 255},
    {"hairUp[1]", "hair_up.png", {447, 520}, Place::Design, Scaled::Full, 1, 4, true, 255},
    {"hairUp[4]", "hair_up.png", {523, 542}, Place::Design, Scaled::Full, 1, 4, true, 255},
    {"hairDown[3]", "hair_down.png", {517, 521}, Place::Design, Scaled::Full, 1, 4, true, 255},
    {"extraLeft[1]", "extra_left.png", {330, 519}, Place::Design, Scaled::Full, 1, 4, true, 255},
    {"extraLeftDown[3]", "extra_left_down.png", {280, 508}, Place::Design, Scaled::Full, 1, 4, true, 255},
    {"masks[1]", "mask1.png", {384, 512}, Place::Design, Scaled::Full, 1, 1, false, 255},
    {"masks[4]", "mask4.png", {384, 512}, Place::Design, Scaled::Full, 1, 1, false, 255},
    {"faceTexture", nullptr, {384, 512}, Place::Design, Scaled::None, 1, 3, true, 255},
    {"useBrush1", "use_brush_1.png", {11647, 244}, Place::Design, Scaled::Full, 1, 10, true, 255},
    {"useShower", "use_shower.png", {11647, 244}, Place::Design, Scaled::Full, 1, 10, true, 255},
    {"useDarkCircleRemover", "use_darkcircleREmover.png", {11647, 244}, Place::Design, Scaled::Full, 1, 10, true, 255},
    {"smokeTool", "spa_Tool_15.png", {11647, 244}, Place::Design, Scaled::Full, 1, 10, true, 255},
    {"cutterTool", "spa_Tool_16.png", {11647, 244}, Place::Design, Scaled::Full, 1, 10, true, 255},
    {"showerWater", nullptr, {2000, 2000}, Place::Screen, Scaled::RatioY, 1, 9, true, 255},
    {"smoke", nullptr, {96, 159}, Place::Screen, Scaled::None, 1, 800, false, 255},
    {"dummyDot", "dummydot.png", {384, 512}, Place::Design, Scaled::Full, 0.5f, 100, true, 0},
    {"brush", "RenderBrush_1.png", {1000000, 100000}, Place::Screen, Scaled::Full, 1, -1, true, 255},
    {"waterDrops[1]", "Water_Drops.png", {400, 518}, Place::Design, Scaled::Full, 1, 9, true, 0},
    {"waterDrops[10]", "Water_Drops.png", {288, 256}, Place::Design, Scaled::Full, 1, 9, true, 0},
};

class SpaBuild : public SpaTest, public ::testing::WithParamInterface<Size> {};

TEST_P(SpaBuild, EveryNodeHasItsPictureScalePlaceZAndStartingState) {
    spa(GetParam());
    // Taken after the spa has opened, so that the ratios belong to the screen under test.
    const ScreenRatios r = ScreenRatios::current();
    for (const Expected& e : Nodes) {
        SCOPED_TRACE(e.name);
        const Node& n = node(e.name);
        if (e.picture) {
            EXPECT_EQ(n.pictureName(), e.picture);
        }
        const Vec2 at = e.place == Place::Design ? r.at(e.at.x, e.at.y) : e.at;
        EXPECT_NEAR(n.position().x, at.x, 0.01);
        EXPECT_NEAR(n.position().y, at.y, 0.01);
        // At 1080 × 1920 the ratios are 1.40625 for x and 1.875 for y, so a Full node is expected
        // at (1.40625, 1.875) and a RatioY node at 1.875 on both axes.
        const Vec2 scale = e.scaled == Scaled::Full      ? Vec2{r.SCALE_RATIO_X, r.SCALE_RATIO_Y}
                           : e.scaled == Scaled::Uniform ? Vec2{r.uniform(), r.uniform()}
                           : e.scaled == Scaled::RatioY  ? Vec2{r.SCALE_RATIO_Y, r.SCALE_RATIO_Y}
                                                         : Vec2{1, 1};
        EXPECT_FLOAT_EQ(n.scaleX(), e.factor * scale.x);
        EXPECT_FLOAT_EQ(n.scaleY(), e.factor * scale.y);
        EXPECT_EQ(n.localZOrder(), e.z);
        EXPECT_EQ(n.isVisible(), e.visible);
        EXPECT_EQ(n.opacity(), e.opacity);
    }
    EXPECT_EQ(node("smoke").parent(), &node("smokeTool"));
    // The brush must rub out what it is drawn over instead of painting on it.
    EXPECT_EQ(nodeAs<Sprite>("brush").blendFunc(), BlendFunc::Erase);
    // The face texture is as large as the screen in whole points and, as the table says, is not
    // scaled on top of that.
    const Size face = node("faceTexture").contentSize();
    EXPECT_EQ(face.width, static_cast<float>(static_cast<int>(GetParam().width)));
    EXPECT_EQ(face.height, static_cast<float>(static_cast<int>(GetParam().height)));
}

// Equal z draw in the order they were added, so the order of the build shows here.
TEST_P(SpaBuild, TheLayersDrawInTheOrderOfTheBuild) {
    spa(GetParam());
    std::vector<std::string> drawn;
    // The children are read in drawing order, lowest z first: brush leads with its z of -1 and
    // dummyDot ends the list with 100. Within one z, such as the 4 shared by the pimples and
    // hairs, the order of adding decides. The smoke does not appear, being a child of smokeTool.
    for (const auto& child : layer()->children()) drawn.push_back(child->name());
    // clang-format off
    const std::vector<std::string> expected = {
        "brush", "background", "character", "dirtyFace", "dirtyFaceArea", "masks[1]", "masks[2]", "masks[3]",
        "masks[4]", "faceTexture", "pimples[1]", "pimples[2]", "pimples[3]", "pimples[4]", "pimples[5]",
        "hairUp[1]", "hairUp[2]", "hairUp[3]", "hairUp[4]", "hairDown[1]", "hairDown[2]", "hairDown[3]",
        "extraLeft[1]", "extraLeft[2]", "extraLeft[3]", "extraLeft[4]", "extraLeftDown[1]", "extraLeftDown[2]",
        "extraLeftDown[3]", "headTowel", "darkCircles", "showerWater", "waterDrops[1]", "waterDrops[2]",
        "waterDrops[3]", "waterDrops[4]", "waterDrops[5]", "waterDrops[6]", "waterDrops[7]", "waterDrops[8]",
        "waterDrops[9]", "waterDrops[10]", "bottomPanel", "moreButton", "lips", "closedEyes", "eyeBrow",
        "useBrush1", "useShower", "useTowel", "useBrush3", "useBrush2", "useMasaj", "useDarkCircleRemover",
        "smokeTool", "cutterTool", "usePimpleRemover", "toolPanel", "soundButton", "menuButton",
        "refreshButton", "settingsButton", "dummyDot"};
    // clang-format on
    EXPECT_EQ(drawn, expected);
}

// From left to right the player sees 1 … 10, 13, 12, 14 … 17 and the finish button;
// button 11 has no size and lies far beyond the end.
TEST_P(SpaBuild, ThePanelShowsItsButtonsInTheirOrderAndHidesButtonEleven) {
    spa(GetParam());
    // Filled in order of number, so 13 coming before 12 in the result can only come from sorting
    // by x.
    std::vector<const Node*> seen;
    for (int n = 1; n <= 17; ++n) {
        if (n != 11) seen.push_back(&node(indexed("toolButtons", n)));
    }
    seen.push_back(&node("finishButton"));
    std::sort(seen.begin(), seen.end(), [](const auto* a, const auto* b) { return a->position().x < b->position().x; });
    std::vector<std::string> order;
    for (const auto* b : seen) order.push_back(b->name());
    EXPECT_EQ(order, (std::vector<std::string>{"toolButtons[1]", "toolButtons[2]", "toolButtons[3]", "toolButtons[4]",
                                               "toolButtons[5]", "toolButtons[6]", "toolButtons[7]", "toolButtons[8]",
                                               "toolButtons[9]", "toolButtons[10]", "toolButtons[13]",
                                               "toolButtons[12]", "toolButtons[14]", "toolButtons[15]",
                                               "toolButtons[16]", "toolButtons[17]", "finishButton"}));
    const Node& eleven = node("toolButtons[11]");
    // An empty box means that button 11 can be neither seen nor hit, even if its place came into
    // view.
    EXPECT_TRUE(eleven.worldBoundingBox().empty());
    EXPECT_GT(eleven.position().x, nodeAs<ui::ScrollView>("toolPanel").innerContainerSize().width);
    // The buttons stand on the middle of an inner area 0.4 of the panel's height, on the grid.
    const float middle = DesignGrid.height / 6 * 0.4f / 2;
    EXPECT_FLOAT_EQ(node("toolButtons[1]").position().y, middle + 10);
    EXPECT_FLOAT_EQ(node("finishButton").position().y, middle + 40);
}

// On the first screen both ratios are 1, so a mix-up of x and y would pass there; the second,
// taller in shape, tells them apart.
INSTANTIATE_TEST_SUITE_P(Screens, SpaBuild, ::testing::Values(Size{768, 1024}, Size{1080, 1920}), spaScreenName);

// Sized on the design grid and scaled with the screen, the panel is the same on every screen.
TEST_F(SpaTest, ThePanelIsTwoAndAHalfScreensWideOnEveryScreen) {
    for (const Size screen : {Size{768, 1024}, Size{1080, 1920}, Size{768, 1000}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        spa(screen);
        const auto& panel = nodeAs<ui::ScrollView>("toolPanel");
        // The window's top edge lies one design point above the sixth, and that point scales with
        // y: at 1080 × 1920 it is expected at 320 + 1.875.
        const float ratioY = ScreenRatios::current().SCALE_RATIO_Y;
        // These two sizes are in design units and must not change with the screen. Only the world
        // box below does: at 1080 wide it is 1920 × 1.40625 = 2700, or 2.5 screens.
        EXPECT_FLOAT_EQ(panel.contentSize().width, 1920);
        EXPECT_FLOAT_EQ(panel.innerContainerSize().width, 4800);
        EXPECT_FLOAT_EQ(panel.worldBoundingBox().size.width, 2.5f * screen.width);
        // However the panel is scaled, its window is the bottom sixth of the screen.
        EXPECT_NEAR(panel.worldBoundingBox().maxY(), screen.height / 6 + ratioY, 0.01);
    }
}

TEST_F(SpaTest, TheGirlIsTheOneChosenOnTheCharacterSelect) {
    // Girls 0 and 1 share a picture, so a game state in which no girl has been chosen still shows
    // one.
    const struct {
        int girl;
        const char* picture;
    } cases[] = {{0, "spa_character.png"},
                 {1, "spa_character.png"},
                 {2, "spa_character2.png"},
                 {3, "spa_character3.png"},
                 {4, "spa_character4.png"}};
    for (const auto& c : cases) {
        // Must be set before the spa opens, since the picture is checked right after the build.
        Is_Charecter = c.girl;
        spa();
        EXPECT_EQ(node("character").pictureName(), c.picture) << "girl " << c.girl;
    }
}

TEST_F(SpaTest, OpenedWithSoundOffTheSoundButtonShowsMute) {
    // Set before opening for the same reason; with sound on, the table above expects
    // level_sound.png.
    MUSIC = 0;
    spa();
    EXPECT_EQ(node("soundButton").pictureName(), "level_mute.png");
}

// The bar sits in the spa's left column and flies out downwards there.
TEST_F(SpaTest, TheSettingsBarOpensDownTheLeftColumn) {
    spa();
    tapNode("settingsButton");
    // Gives the bar time to fly out. From their common start at y 864 the buttons must have come
    // down by 110, 214 and 318.
    wait(0.8);
    expectAt("soundButton", {60, 754});
    expectAt("menuButton", {60, 650});
    expectAt("refreshButton", {60, 546});
    tapNode("refreshButton");
    wait(1.1);
    EXPECT_EQ(count("scene SpaView fade 1"), 1);
}

}  // namespace
