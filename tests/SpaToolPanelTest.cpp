/*
 * Presses the spa's panel buttons and checks what a choice of tool changes: which button is
 * hidden, where the tool pictures and masks stand, and when the finish button leaves the scene.
 * The Choices table feeds two tests, which reach a tool through its button and through its SpaView
 * action and share expectChosen as their check. The rows run one after another in a single open
 * spa, so each also proves that what the row before it changed has been undone.
 */
#include <algorithm>
#include <array>
#include <string>

#include "SpaFixture.h"
#include "kit/GameState.h"
#include "spa/SpaView.h"

using namespace stage;

namespace {

// Where a chosen picture waits. The parking places add 1000 or 11000 to this x, which takes a
// picture off the right side of the screen.
constexpr Vec2 Rest{647, 244};
constexpr Vec2 ShowerRest{647, 264};
constexpr Vec2 Parked{1647, 244};
constexpr Vec2 FarParked{11647, 244};
// Buttons 1, 5 and 9 are left out because no choice hides them.
constexpr std::array<int, 14> Toggled = {2, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17};
constexpr std::array<const char*, 10> Pictures = {
    "useBrush1", "useShower",  "useTowel",        "useBrush3", "useBrush2", "useMasaj", "useDarkCircleRemover",
    "smokeTool", "cutterTool", "usePimpleRemover"};

struct Choice {
    int button;
    void (SpaView::*action)();
    int tool;
    int hidden;
    const char* picture;
};

// In panel order; a second button of a tool is pressed first, since the first hides it.
// Tools that share a picture tell themselves apart by the button they hide.
constexpr Choice Choices[] = {
    {2, &SpaView::firstToolAction, 1, 2, "useBrush1"},
    {1, &SpaView::firstToolAction, 1, 2, "useBrush1"},
    {3, &SpaView::secondToolAction, 2, 3, "useShower"},
    {4, &SpaView::thirdToolAction, 3, 4, "useTowel"},
    {6, &SpaView::fourToolAction, 4, 6, "useBrush3"},
    {5, &SpaView::fourToolAction, 4, 6, "useBrush3"},
    {7, &SpaView::fiveToolAction, 5, 7, "useShower"},
    {8, &SpaView::sixToolAction, 6, 8, "useTowel"},
    {10, &SpaView::sevenToolAction, 7, 10, "useBrush2"},
    {9, &SpaView::sevenToolAction, 7, 10, "useBrush2"},
    {13, &SpaView::tenToolAction, 10, 13, "useMasaj"},
    {12, &SpaView::nineToolAction, 9, 12, "useTowel"},
    {14, &SpaView::elevenToolAction, 11, 14, "useDarkCircleRemover"},
    {15, &SpaView::twelveToolAction, 12, 15, "smokeTool"},
    {16, &SpaView::thirteenToolAction, 13, 16, "cutterTool"},
    {17, &SpaView::fourteenToolAction, 14, 17, "usePimpleRemover"},
};

class SpaChoiceTest : public SpaTest {
protected:
    // Checks all the buttons, since a choice must also bring back the one hidden by the choice
    // before. After button 6 is pressed, for example, button 6 is gone and button 4 is shown
    // again.
    void expectChosen(const Choice& c) {
        for (int n : Toggled) EXPECT_EQ(buttonShown(n), n != c.hidden) << "button " << n;
        for (int n : {1, 5, 9}) EXPECT_TRUE(buttonShown(n)) << "button " << n;
        const bool shower = std::string(c.picture) == "useShower";
        for (const char* picture : Pictures) {
            const std::string name = picture;
            const bool wetTool = name == "useShower" || name == "useTowel";
            if (name == c.picture) {
                expectAt(name, shower ? ShowerRest : Rest);
            } else {
                // Tool 1 sends the shower and the towel further away than the other tools do:
                // useTowel is expected at x 11647 after button 1, but at 1647 after button 3.
                expectAt(name, c.tool == 1 && wetTool ? FarParked : Parked);
            }
        }
    }
};

TEST_F(SpaChoiceTest, EachButtonChoosesItsToolHidesItsButtonAndBringsOutItsPicture) {
    spa();
    for (const Choice& c : Choices) {
        SCOPED_TRACE("button " + std::to_string(c.button));
        pressButton(c.button);
        expectChosen(c);
    }
}

// What a button does beyond its action (redrawing the snapshot) is not part of the choice.
TEST_F(SpaChoiceTest, EachToolActionChoosesTheToolItsButtonsChoose) {
    SpaView& view = spa();
    // Two rows of one tool call the same action twice running, so repeating a choice must not
    // bring its hidden button back.
    for (const Choice& c : Choices) {
        SCOPED_TRACE("tool " + std::to_string(c.tool));
        (view.*c.action)();
        expectChosen(c);
    }
}

TEST_F(SpaTest, AMaskBrushPutsItsMaskInPlaceAtFullOpacityAndParksTheOthers) {
    // The last row expects masks 1 to 3 exactly where the row before it left them, so the order of
    // the rows matters.
    const struct {
        int button;
        int mask;
        std::array<Vec2, 3> places;  // masks 1, 2, 3
    } cases[] = {
        {1, 1, {{{384, 512}, {11384, 512}, {11384, 512}}}},
        {6, 2, {{{11384, 512}, {384, 512}, {11384, 512}}}},
        {10, 3, {{{11384, 512}, {14384, 512}, {384, 512}}}},
        {13, 4, {{{11384, 512}, {14384, 512}, {384, 512}}}},
    };
    spa();
    for (const auto& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button));
        // Cleared first, so that the 255 checked below can come from the press alone.
        node(indexed("masks", c.mask)).setOpacity(0);
        pressButton(c.button);
        EXPECT_EQ(opacity(indexed("masks", c.mask)), 255);
        for (int n = 1; n <= 3; ++n) expectAt(indexed("masks", n), c.places[n - 1]);
        expectAt("masks[4]", {384, 512});
    }
}

// Choosing tool 4 after tool 1 takes mask 1 away, and tool 2's shower no longer finds it.
TEST_F(SpaTest, TheShowerFindsNothingOfAMaskTheNextBrushHasParked) {
    spa();
    pressButton(1);
    pressButton(6);
    pressButton(3);
    pickUp("useShower");
    moveTimes({384, 400}, 5);
    up({384, 400});
    EXPECT_EQ(opacity("masks[1]"), 255);
    EXPECT_EQ(opacity("waterDrops[1]"), 0);
}

TEST_F(SpaTest, ChoosingAMaskBrushBringsBackWhatABrushHid) {
    const struct {
        int snips;
        int hairAfter;
    } cases[] = {{0, 255}, {14, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.snips ? "after the fourteenth snip" : "hairs still come back");
        spa();
        if (c.snips) snipHairs(c.snips);
        // Back at its built place, so that the stroke meets the hair in both cases, whatever the
        // snips did to it.
        putAt("hairUp[1]", {447, 520});
        pressButton(1);
        // The dot over pimple 1 and hairUp 1 at once.
        stroke("useBrush1", {{378, 528}, {440, 515}});
        // Unless both are gone here, finding them at 255 after button 6 would prove nothing.
        ASSERT_EQ(opacity("pimples[1]"), 0);
        ASSERT_EQ(opacity("hairUp[1]"), 0);
        pressButton(6);
        EXPECT_EQ(opacity("pimples[1]"), 255);
        EXPECT_EQ(opacity("hairUp[1]"), c.hairAfter);
    }
}

TEST_F(SpaTest, OnlyThePressOfAPanelButtonActsNotItsMoveEndOrCancel) {
    SpaView& view = spa();
    // The phases go straight to Event, because a whole tap would bring Began along with them.
    for (auto phase : {ui::TouchEventType::Moved, ui::TouchEventType::Ended, ui::TouchEventType::Canceled}) {
        view.Event(&node("toolButtons[3]"), phase);
    }
    view.Event(&node("finishButton"), ui::TouchEventType::Ended);
    wait(1.5);
    for (const char* picture : Pictures) expectAt(picture, {11647, 244});
    EXPECT_TRUE(buttonShown(3));
    EXPECT_EQ(count("scene "), 0);
    // The same button does act on Began, so the silence above was due to the phase.
    view.Event(&node("toolButtons[3]"), ui::TouchEventType::Began);
    expectAt("useShower", ShowerRest);
    EXPECT_FALSE(buttonShown(3));
}

TEST_F(SpaTest, TheFinishButtonLeavesForMakeupOnceASecondAfterTheFirstPress) {
    spa();
    press("finishButton");
    wait(0.5);
    tapNode("finishButton");
    // This makes 0.9 seconds since the first press, and the 0.1 below completes the second. Had
    // the tap at 0.5 restarted the wait, the scene would not leave until 1.5.
    wait(0.4);
    EXPECT_EQ(count("ad showAdMobInterstitial"), 0);
    EXPECT_EQ(screenName(), "SpaView");
    wait(0.1);
    EXPECT_EQ(eventsStartingWith("scene "), std::vector<std::string>{"scene LoadingScreen"});
    EXPECT_EQ(count("ad showAdMobInterstitial"), 1);
    EXPECT_EQ(IS_Level, 2);
    wait(2);
    EXPECT_EQ(count("scene "), 1);
    EXPECT_EQ(count("ad showAdMobInterstitial"), 1);
}

// The fade to the map still runs the spa; its pending departure must not fire from there.
TEST_F(SpaTest, LeavingThroughTheBarWithinTheSecondCancelsTheDeparture) {
    spa();
    tapNode("settingsButton");
    wait(0.8);
    press("finishButton");
    tapNode("menuButton");
    // Long enough for the finish button's second to run out; its departure would have left
    // IS_Level at 2 instead of 6.
    wait(3);
    EXPECT_EQ(eventsStartingWith("scene "), std::vector<std::string>{"scene LoadingScreen fade 1"});
    EXPECT_EQ(count("ad showAdMobInterstitial"), 1);
    EXPECT_EQ(IS_Level, 6);
}

}  // namespace
