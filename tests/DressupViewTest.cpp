/*
 * Plays the dress-up screen through scripted touches and waits, then checks what the girl wears,
 * where the lists and the panel stand, and which events and log lines come out. A test either
 * opens the screen once with openDressup(), or calls launch() once and reopen() for each case,
 * since reopen() only swaps the scene of a game already running. Game-state globals are written
 * before reopen(), so the new scene is built from them. A wait of AllToolsGrown comes before tool
 * touches, except where the growing itself is tested.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "WardrobeFixture.h"
#include "dressup/DressupView.h"
#include "kit/GameState.h"
#include "stage/director/director.h"

using namespace stage;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

class DressupViewTest : public WardrobeFixture {
protected:
    void openDressup(Size size = DesignGrid) { open<DressupView>(size); }
    // A fresh screen on the same run, the clock at its start.
    void reopen(Size size = DesignGrid) {
        // The size must be set before the scene is created, so that the new screen is built for
        // it.
        director().setFrameSize(size);
        director().replaceScene(DressupView::createScene());
        // Runs a frame on the new scene, then drops what opening it recorded, so each case counts
        // its events and log lines from zero.
        frames(1);
        clearEvents();
    }
    // Slides a list in and waits until it has arrived.
    void openList(int tool) {
        tapTool(tool);
        // Also outlasts the lock that a tool touch sets, so calls can follow one another directly;
        // after a shorter wait the next tool's touch could be ignored.
        wait(1.1);
    }
    // An open list stands at x = 0 and a closed one at x = -125, both at y = 315. An index that no
    // tool has, such as -1, makes the loop expect every list closed, which is how
    // expectAllClosed() works.
    void expectOnlyOpen(int tool) {
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(isAt(ListOfTool[i], i == tool ? Vec2{0, 315} : Vec2{-125, 315})) << ListOfTool[i];
        }
    }
    void expectAllClosed() { expectOnlyOpen(-1); }
};

// One look to build: girl goes into Is_Charecter, and 0 and 1 both expect dressup_character.png.
struct Makeup {
    int blush, eyeshadow, girl;
    const char* character;
};

TEST_F(DressupViewTest, TheGirlWearsTheMakeupOfTheGameStateAndTheDefaultOutfit) {
    const Makeup cases[] = {
        {0, 0, 0, "dressup_character.png"},  {3, 0, 1, "dressup_character.png"},  {0, 5, 2, "dressup_character2.png"},
        {8, 2, 3, "dressup_character3.png"}, {1, 1, 4, "dressup_character4.png"},
    };
    // Number 0 means nothing was applied, so no picture is expected; applied("blusher", 3) gives
    // makeup_use_blusher_3.png.
    auto applied = [](const char* part, int n) {
        return n == 0 ? std::string() : "makeup_use_" + std::string(part) + "_" + std::to_string(n) + ".png";
    };
    // Six different numbers, so a picture that took its number from the wrong variable would show.
    // LANCE_NO = 4 has to turn up in the eyeball's picture, while HAIR_NO = 8 must not change the
    // hair, which is expected to be dressup_hair_5.png.
    LANCE_NO = 4;
    EYEBROW_NO = 2;
    EYEMASKARA_NO = 6;
    LIPS_NO = 7;
    EARRINGNO = 3;
    HAIR_NO = 8;
    launch();
    for (const Makeup& c : cases) {
        SCOPED_TRACE(testing::Message() << "blusher " << c.blush << ", eyeshadow " << c.eyeshadow << ", girl "
                                        << c.girl);
        BLUSH_NO = c.blush;
        EYESHADOW_NO = c.eyeshadow;
        Is_Charecter = c.girl;
        reopen();
        EXPECT_EQ(picture("character"), c.character);
        EXPECT_EQ(pictureIfBuilt("blusher"), applied("blusher", c.blush));
        EXPECT_EQ(pictureIfBuilt("eyeshadow"), applied("eyeshadow", c.eyeshadow));
        EXPECT_EQ(picture("eyeball"), "makeup_use_eyeball_4.png");
        EXPECT_EQ(picture("eyebrow"), "makeup_use_eyebrow_2.png");
        EXPECT_EQ(picture("mascara"), "makeup_use_maskra_6.png");
        EXPECT_EQ(picture("lips"), "makeup_use_lips_7.png");
        EXPECT_EQ(picture("earring"), "makeup_use_earring_3.png");
        EXPECT_EQ(picture("hairSprite"), "dressup_hair_5.png");
        EXPECT_EQ(picture("dressSprite"), "use_dress_3.png");
        EXPECT_EQ(picture("bagSprite"), "use_beg.png");
        EXPECT_EQ(picture("sandalSprite"), "use_sendel.png");
    }
    EXPECT_THAT(logs, Not(Contains(testing::HasSubstr("cannot"))));
}

TEST_F(DressupViewTest, AToolTakesNoTouchBeforeItHasGrown) {
    // Seconds after opening at which each tool starts to have a size; the last two come together.
    // Each is touched 0.1 s earlier, so tool 2 is tried at 1.9 s.
    const double growsAfter[] = {1, 1.5, 2, 2.5, 3, 3};
    launch();
    for (int tool = 0; tool < 6; ++tool) {
        SCOPED_TRACE(testing::Message() << "tool " << tool);
        reopen();
        wait(growsAfter[tool] - 0.1);
        EXPECT_TRUE(node("tools[" + std::to_string(tool) + "]").boundingBox().empty());
        // Waits the full 1.1 s a list needs to arrive, so a touch that was accepted late would
        // show as well. The second try then comes about 1.5 s after the tool began to grow and has
        // to work.
        openList(tool);
        expectAllClosed();
        wait(0.5);
        openList(tool);
        expectOnlyOpen(tool);
    }
}

TEST_F(DressupViewTest, EachToolSlidesItsListAndThePanelInAndTheOthersOut) {
    openDressup({1080, 1920});
    wait(AllToolsGrown);
    EXPECT_TRUE(isAt("panelSprite", {-84, 562}));
    expectAllClosed();
    // Jumps back and forth between the tools and ends with 4 twice: touching the tool of the open
    // list again must leave that list and the panel in place, not close them.
    for (int tool : {0, 5, 1, 3, 2, 4, 4}) {
        SCOPED_TRACE(testing::Message() << "tool " << tool);
        openList(tool);
        wait(0.1);
        expectOnlyOpen(tool);
        EXPECT_TRUE(isAt("panelSprite", {84, 562}));
    }
    EXPECT_EQ(count("audio "), 0) << "a tool touch plays no sound";
}

TEST_F(DressupViewTest, TheCornerRibbonShowsASecondAfterTheFirstToolTouch) {
    openDressup();
    wait(AllToolsGrown);
    EXPECT_EQ(node("cornerSprite").scaleX(), 0);
    tapTool(1);
    // The two checks lie 0.1 s apart around the one-second mark, and the scale has to go from 0 to
    // 1 between them, so a ribbon that grew slowly would fail.
    wait(0.95);
    EXPECT_EQ(node("cornerSprite").scaleX(), 0);
    wait(0.1);
    EXPECT_EQ(node("cornerSprite").scaleX(), 1);
    EXPECT_EQ(node("cornerSprite").scaleY(), 1);
}

TEST_F(DressupViewTest, AToolTouchWithinTheLockIsIgnoredCompletely) {
    openDressup();
    wait(AllToolsGrown);
    openList(0);  // 1.1 s: the lock has only just been cleared
    tapTool(2);
    wait(0.1);
    // A scale below 1 is the pulse of a tool that accepted its touch, which can be seen long
    // before its list has arrived.
    EXPECT_LT(node("tools[2]").scaleX(), 1) << "the lock is over: the necklace tool pulses";

    wait(0.5);
    tapTool(4);  // 0.6 s after the necklace tool
    wait(0.05);
    EXPECT_EQ(node("tools[4]").scaleX(), 1) << "no pulse";
    // Long enough for a list to slide in, so the necklace list still being the open one shows that
    // the touch on tool 4 was dropped, not held back until the lock ended.
    wait(1.2);
    expectOnlyOpen(2);

    tapTool(4);
    wait(1.1);
    expectOnlyOpen(4);
}

// A touch on target must give the sprite named worn the given picture. logsDone tells whether the
// choice also writes "Done" to the log, which is expected for the bag and the necklace only.
struct Choice {
    int tool;
    const char* target;
    const char* worn;
    const char* picture;
    bool logsDone;
};

TEST_F(DressupViewTest, ATapTargetDressesTheGirlWithASparkle) {
    const Choice choices[] = {
        {0, "dressItems[8]", "dressSprite", "use_dress_8.png", false},
        {1, "bagTargets[6]", "bagSprite", "use_beg_6.png", true},
        {2, "necklaceTargets[5]", "necklaceSprite", "use_neckless_5.png", true},
        {3, "braceletTargets[4]", "braceletSprite", "use_braclate_4.png", false},
        {4, "sandalTargets[6]", "sandalSprite", "use_sendel_6.png", false},
        {5, "hairTargets[7]", "hairSprite", "use_hair_7.png", false},
    };
    // At this size the width is 1080 / 768 = 1.40625 times the design grid's and the height 1920 /
    // 1024 = 1.875 times, so scale errors hidden on the design grid can show.
    launch({1080, 1920});
    for (const Choice& c : choices) {
        SCOPED_TRACE(c.target);
        reopen({1080, 1920});
        wait(AllToolsGrown);
        openList(c.tool);
        // Read before the tap and compared for exact equality after it: dressing may swap the
        // picture but must not move or rescale the sprite.
        const Vec2 wornAt = node(c.worn).position();
        const Vec2 wornScale{node(c.worn).scaleX(), node(c.worn).scaleY()};
        tapNode(c.target);
        EXPECT_EQ(picture(c.worn), c.picture);
        EXPECT_EQ(node(c.worn).position(), wornAt);
        EXPECT_EQ(node(c.worn).scaleX(), wornScale.x);
        EXPECT_EQ(node(c.worn).scaleY(), wornScale.y);
        // ASSERT, because the next lines look the burst up by name and node() throws when there is
        // none.
        ASSERT_EQ(sparkles(), 1);
        EXPECT_EQ(node("starBurst").position(), wornAt);
        EXPECT_EQ(node("starBurst").localZOrder(), 200);
        EXPECT_EQ(node("starBurst").pictureName(), "particle_star.png");
        EXPECT_EQ(std::count(logs.begin(), logs.end(), "Done"), c.logsDone ? 1 : 0);

        tapNode(c.target);  // the same again: another sparkle, the same picture
        EXPECT_EQ(sparkles(), 2);
        EXPECT_EQ(picture(c.worn), c.picture);
    }
}

TEST_F(DressupViewTest, TheVisiblePictureAroundATapTargetChoosesNothing) {
    openDressup();
    wait(AllToolsGrown);
    // The list has to have arrived before the box is read, since the cards move with their list.
    openList(1);
    // The visible bag is wider than its transparent tap target: touch its left edge.
    const Rect bag = node("bagItems[6]").worldBoundingBox();
    // Secures the premise of the test: if the target reached this point, the tap would choose the
    // bag and the check below would say nothing about the visible picture.
    ASSERT_FALSE(node("bagTargets[6]").worldBoundingBox().contains({bag.minX() + 4, bag.center().y}));
    tapScreenPoint({bag.minX() + 4, bag.center().y});
    EXPECT_EQ(picture("bagSprite"), "use_beg.png");
    EXPECT_EQ(sparkles(), 0);
    // Dresses have no separate target: anywhere on the picture will do, even where the
    // closed lists reach over it.
    openList(0);
    const Rect dress = node("dressItems[6]").worldBoundingBox();
    // The same kind of premise: the closed bag list has to cover the touched point, or the tap
    // would not show that a closed list lets a dress be chosen through it.
    ASSERT_TRUE(node("bagList").worldBoundingBox().contains({dress.minX() + 4, dress.minY() + 4}));
    tapScreenPoint({dress.minX() + 4, dress.minY() + 4});
    EXPECT_EQ(picture("dressSprite"), "use_dress_6.png");
}

TEST_F(DressupViewTest, AListScrollsByDraggingAndAnItemIsChosenAsTheTouchBegins) {
    openDressup();
    wait(AllToolsGrown);
    openList(1);
    const float before = node("bagTargets[2]").worldBoundingBox().center().y;
    EXPECT_LT(before, 315) << "below the list's window at first";
    // A drag from a tap target: it is chosen at once, and the list follows the finger.
    const Vec2 from = node("bagTargets[6]").worldBoundingBox().center();
    play("drag " + std::to_string(from.x) + " " + std::to_string(from.y) + " " + std::to_string(from.x) + " " +
         std::to_string(from.y + 400) + " 20");
    wait(1);
    EXPECT_EQ(picture("bagSprite"), "use_beg_6.png");
    const float after = node("bagTargets[2]").worldBoundingBox().center().y;
    // The bound is below the 400 units dragged, which leaves the exact resting place of the list
    // open.
    EXPECT_GT(after, before + 300);
    // This bag was out of the window before the drag, so choosing it shows that the tap targets
    // travel with the list.
    tapNode("bagTargets[2]");
    EXPECT_EQ(picture("bagSprite"), "use_beg_2.png");
}

// What happens before the show button is touched: the tool to touch, then the seconds to wait.
// With {5, 0.3} tool 5 is touched and show follows 0.3 s later, well short of the 1.1 s that
// openList() allows for a slide.
struct BeforeShow {
    int tool;  // -1: none
    double wait;
};

TEST_F(DressupViewTest, TheFinalViewLeavesNoListPanelOrToolOnTheScreen) {
    // Including a show touch while a list is still sliding in.
    const BeforeShow cases[] = {{-1, 0}, {0, 1.2}, {3, 1.2}, {5, 0.3}, {2, 0.9}};
    launch();
    for (const BeforeShow& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << ", show after " << c.wait << " s");
        reopen();
        wait(AllToolsGrown);
        if (c.tool >= 0) tapTool(c.tool);
        wait(c.wait);
        tapNode("showButton");
        wait(1.5);
        EXPECT_EQ(picture("background"), "final_bg.png");
        for (const char* list : ListOfTool) EXPECT_FALSE(onScreen(list)) << list;
        for (int tool = 0; tool < 6; ++tool) EXPECT_FALSE(onScreen("tools[" + std::to_string(tool) + "]"));
        EXPECT_FALSE(onScreen("panelSprite"));
        EXPECT_FALSE(onScreen("cornerSprite"));
        EXPECT_FALSE(onScreen("showButton"));
        EXPECT_FALSE(onScreen("settingsButton"));
        EXPECT_TRUE(onScreen("character"));
        EXPECT_TRUE(onScreen("dressSprite"));
        EXPECT_TRUE(isAt("homeButton", {695, 864}));
    }
}

TEST_F(DressupViewTest, InTheFinalViewOnlyHomeAndMoreAnswer) {
    openDressup();
    wait(AllToolsGrown);
    openList(0);
    // A dress other than the default use_dress_3.png, so the check further down can tell a kept
    // outfit from a rebuilt one.
    tapNode("dressItems[8]");
    tapNode("showButton");
    wait(1.1);
    // Forgets what the dress and the show button recorded, so the empty list expected below speaks
    // only of the taps that follow.
    clearEvents();
    // Where the tools, the open list, the show button and the fly-out buttons were.
    for (Vec2 at : {ToolAt[0], ToolAt[3], ToolAt[5], Vec2{50, 500}, Vec2{695, 750}, Vec2{695, 650}, Vec2{695, 546}}) {
        tap(at.x, at.y);
    }
    // Gives a delayed effect of those taps, such as a scene change, time to appear before the
    // events are checked.
    wait(1.1);
    EXPECT_THAT(events, IsEmpty());
    EXPECT_EQ(picture("dressSprite"), "use_dress_8.png") << "the outfit stays as chosen";

    tapNode("moreButton");
    EXPECT_THAT(events, testing::ElementsAre("ad showChartboostInterstitial"));

    clearEvents();
    tapNode("homeButton");
    frames(1);
    EXPECT_EQ(screenName(), "HelloWorld");
    EXPECT_THAT(events, Contains("scene HelloWorld"));
    EXPECT_EQ(count("audio playSound Button.mp3"), 1);
    // Home leads straight to the main menu from here, with neither an advertisement nor the
    // loading screen in between.
    EXPECT_THAT(events, Not(Contains(testing::StartsWith("ad "))));
    EXPECT_THAT(events, Not(Contains(testing::StartsWith("scene LoadingScreen"))));
}

TEST_F(DressupViewTest, AMovingTouchIsLoggedInScreenPoints) {
    openDressup({1080, 1920});
    play("down 384 512\nmove 384 600\nup 384 600");
    // The design point (384, 600) is 384 * 1080 / 768 = 540 across and 600 * 1920 / 1024 = 1125
    // up. The touch began at y = 512, which would be 960, so this line cannot come from the
    // starting point.
    EXPECT_THAT(logs, Contains("Point(SCALE_RATIO_X*540,SCALE_RATIO_Y*1125)"));
}

// The lists are sized on the design grid and scaled onto the screen once, like every node.
TEST_F(DressupViewTest, TheListsAreSizedOnTheDesignGridAndTheSandalListIsWiderOffIt) {
    // On the design grid the sandal list is 0.17 * 768 = 130.56 wide, on other screens 0.18 * 768
    // = 138.24. The 768x1000 case shows that a different height alone is enough for the wider
    // list.
    const struct {
        Size screen;
        float sandalWidth;
    } cases[] = {{DesignGrid, 0.17f * DesignGrid.width},
                 {{1080, 1920}, 0.18f * DesignGrid.width},
                 {{768, 1000}, 0.18f * DesignGrid.width}};
    launch();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height);
        reopen(c.screen);
        EXPECT_FLOAT_EQ(node("sandalList").contentSize().width, c.sandalWidth);
        EXPECT_FLOAT_EQ(node("braceletList").contentSize().width, 0.17f * DesignGrid.width);
        EXPECT_FLOAT_EQ(node("necklaceList").contentSize().height, DesignGrid.height / 2.2f);
        // The content size stays in design numbers and the ratio enters only through the node's
        // scale; a list already sized for the screen would come out scaled twice here.
        EXPECT_FLOAT_EQ(node("sandalList").worldBoundingBox().size.width, c.sandalWidth * ratios().SCALE_RATIO_X);
        EXPECT_FLOAT_EQ(node("dressList").worldBoundingBox().size.height, 512 * ratios().SCALE_RATIO_Y);
    }
}

// Scrolled cards show anywhere in the open list's window, so the frame behind it must hold it.
TEST_F(DressupViewTest, EachOpenListLiesInsideItsFrame) {
    launch();
    for (Size screen : {DesignGrid, Size{1080, 1920}}) {
        reopen(screen);
        wait(AllToolsGrown);
        for (int tool = 0; tool < 6; ++tool) {
            SCOPED_TRACE(testing::Message() << ListOfTool[tool] << " at " << screen.width << "x" << screen.height);
            openList(tool);
            const Rect frame = node("panelSprite").worldBoundingBox();
            const Rect list = node(ListOfTool[tool]).worldBoundingBox();
            // Only the left edge is allowed half a point of tolerance; the frame has to hold the
            // other three sides exactly.
            EXPECT_LE(frame.minX(), list.minX() + 0.5f);
            EXPECT_GE(frame.maxX(), list.maxX());
            EXPECT_LE(frame.minY(), list.minY());
            EXPECT_GE(frame.maxY(), list.maxY());
        }
    }
}

// Where an item is expected inside its list: x as it stands, and y as half of a list's height plus
// dy. fromBraceletHeight picks the bracelet list's height instead of the dress list's.
struct Row {
    const char* item;
    float x, dy;
    bool fromBraceletHeight;
};

TEST_F(DressupViewTest, ItemRowsCountFromHalfTheDressListsHeightButTheBraceletsFromTheirOwn) {
    const Row rows[] = {
        {"dressItems[0]", 50, -750, false},    {"hairTargets[1]", 47, -670, false},
        {"bagItems[3]", 45, -345, false},      {"necklaceItems[7]", 55, 10, false},
        {"braceletItems[5]", 40, 140, true},   {"braceletTargets[0]", 60, -380, true},
        {"sandalTargets[2]", 47, -480, false},
    };
    openDressup({1080, 1920});
    // Both heights come from the design grid although the screen is 1080x1920, as positions inside
    // a list do not depend on the screen. The dress height is 3.1 * 1024 / 2 = 1587.2, so
    // dressItems[0] stands at 793.6 - 750 = 43.6. The bracelet height is about 861.09, so
    // braceletTargets[0] stands at about 430.55 - 380 = 50.55.
    const float dressHeight = 3.1f * DesignGrid.height / 2;
    const float braceletHeight = 1.85f * DesignGrid.height / 2.2f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.item);
        const Vec2 at = node(row.item).position();
        EXPECT_FLOAT_EQ(at.x, row.x);
        EXPECT_NEAR(at.y, (row.fromBraceletHeight ? braceletHeight : dressHeight) / 2 + row.dy, 0.01);
    }
}

TEST_F(DressupViewTest, RefreshBuildsAFreshDressupWithTheDefaultOutfit) {
    openDressup();
    wait(AllToolsGrown);
    openList(0);
    tapNode("dressItems[6]");
    tapNode("settingsButton");
    // Gives the refresh button time to come out before it is touched.
    wait(0.8);
    tapNode("refreshButton");
    // Slightly longer than the fade of 1, so the picture is read from the new screen and not from
    // the one that still wore dress 6.
    wait(1.1);
    EXPECT_THAT(events, Contains("scene DressupView fade 1"));
    EXPECT_EQ(picture("dressSprite"), "use_dress_3.png");
}

}  // namespace
