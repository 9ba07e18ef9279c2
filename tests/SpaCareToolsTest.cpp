/*
 * Plays the spa's shower, towels, brushes and massager through simulated fingers and checks what
 * they do to the face, to the looping sounds and to their own pictures. A test opens a spa,
 * chooses a tool with its panel button, picks up the picture and moves it, then reads opacities,
 * positions or logged events. The button must come first, because a tool's picture waits off the
 * screen until it is chosen. Tests that loop over cases call spa() in each round, which starts the
 * game over, so no opacity or position carries into the next case.
 */
#include <algorithm>
#include <string>

#include "SpaFixture.h"
#include "kit/GameState.h"
#include "spa/SpaView.h"

using namespace stage;

namespace {

constexpr Vec2 OnTheFace{600, 700};   // inside every mask's box, away from pimples and hairs
constexpr Vec2 FaceMiddle{389, 435};  // over dirtyFaceArea
constexpr Vec2 OffTheFace{700, 900};  // outside every mask's box
constexpr Vec2 OverThePanel{384, 80};

// Where tools share a picture, touching it picks up only the tool chosen on the panel: one
// move does one step of that tool's work (a second tool held would double it, or work on
// another mask), and no tool is out before one is chosen.
TEST_F(SpaTest, TouchingTheChosenToolPicksUpThatToolNumberOnly) {
    const struct {
        int button;
        const char* picture;
        const char* changed;  // what one move over the face lowers by 3
        const char* kept;     // what it leaves
    } cases[] = {{3, "useShower", "masks[1]", "masks[2]"},
                 {7, "useShower", "masks[2]", "masks[1]"},
                 {4, "useTowel", "waterDrops[1]", "masks[1]"},
                 {8, "useTowel", "waterDrops[1]", "masks[2]"},
                 {12, "useTowel", "waterDrops[1]", "masks[2]"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button));
        spa();
        // Gives the towels something to lower; a drop already at 0 could not show a step.
        node("waterDrops[1]").setOpacity(255);
        // Touches the tools' waiting place before any button is pressed; the picture must stay
        // parked at x 11647 although the finger moves over the face.
        down(Vec2{647, 244});
        move(OnTheFace);
        up(OnTheFace);
        expectAt(c.picture, {11647, 244});
        pressButton(c.button);
        pickUp(c.picture);
        move(OnTheFace);
        expectAt(c.picture, OnTheFace);
        // One step takes 3, so 255 becomes 252; a second tool working on the same node would leave
        // 249.
        EXPECT_EQ(opacity(c.changed), 252);
        EXPECT_EQ(opacity(c.kept), 255);
        up(OnTheFace);
    }
}

// The tools wait above the panel on any screen, and a touch there reaches them.
TEST_F(SpaTest, TheChosenToolCanBePickedUpOnATallScreen) {
    spa({1080, 1920});
    pressButton(4);
    pickUp("useTowel");
    move(OnTheFace);
    expectAt("useTowel", OnTheFace);
}

TEST_F(SpaTest, TheShowerWashesAMaskOffInEightyFiveMovesAndWetsTheFace) {
    spa();
    pressButton(3);
    // The overlay and a pimple start at 0 so that their rise under the shower can be measured; the
    // other pimples are not needed for this.
    node("dirtyFace").setOpacity(0);
    node("pimples[2]").setOpacity(0);
    pickUp("useShower");
    // Move counts are running totals. After 81 moves a drop has 81 * 3 = 243 and the mask 255 -
    // 243 = 12. Drops go from 246 straight to 255 at move 83, while the overlay goes on in threes
    // (249) and reaches 255 at move 85, just as the mask reaches 0. Move 86 shows that the values
    // then hold.
    const struct {
        int moves;
        int drop, mask, overlay;
    } milestones[] = {{1, 3, 252, 3},    {81, 243, 12, 243}, {82, 246, 9, 246},
                      {83, 255, 6, 249}, {85, 255, 0, 255},  {86, 255, 0, 255}};
    int moved = 0;
    for (const auto& m : milestones) {
        // Only the difference is played: going from milestone 1 to milestone 81 takes 80 more
        // moves.
        moveTimes(OnTheFace, m.moves - moved);
        moved = m.moves;
        SCOPED_TRACE(std::to_string(moved) + " moves");
        for (int n = 1; n <= SpaView::DropCount; ++n) EXPECT_EQ(opacity(indexed("waterDrops", n)), m.drop);
        EXPECT_EQ(opacity("masks[1]"), m.mask);
        EXPECT_EQ(opacity("dirtyFace"), m.overlay);
        EXPECT_EQ(opacity("pimples[2]"), std::min(255, 3 * std::min(moved, 85)));
    }
}

TEST_F(SpaTest, OverAWashedMaskTheShowerStillSoundsAndWetsButLeavesTheOverlay) {
    spa();
    pressButton(3);
    // A mask at 0 counts as washed off. The overlay is set to 100, away from both ends, so that a
    // change either way would show.
    node("masks[1]").setOpacity(0);
    node("dirtyFace").setOpacity(100);
    pickUp("useShower");
    moveTimes(OnTheFace, 3);
    EXPECT_EQ(opacity("dirtyFace"), 100);
    // Three moves of 3 give 9, so the drops do not depend on the mask having any opacity left.
    EXPECT_EQ(opacity("waterDrops[5]"), 9);
    EXPECT_EQ(count("audio playSound Shower.mp3 loop=1"), 1);
    moveTimes(OffTheFace, 3);
    EXPECT_EQ(opacity("waterDrops[5]"), 9) << "drops rise only while the shower is over its mask";
}

TEST_F(SpaTest, TheSprayFollowsTheShowerHeadAndIsParkedOffScreenOnRelease) {
    spa();
    pressButton(3);
    pickUp("useShower");
    move({300, 400});
    // The spray sits 30 left of and 50 above the finger, here at (270, 450). Raw positions can be
    // compared with design numbers because this spa has the default 768x1024 size.
    EXPECT_EQ(node("showerWater").position().x, 300 - 30);
    EXPECT_EQ(node("showerWater").position().y, 400 + 50);
    up({300, 400});
    expectAt("showerWater", {12522, 125550});
    wait(0.8);
    // The shower's resting place is 20 higher than the 244 of the other tools.
    expectAt("useShower", {647, 264});
}

TEST_F(SpaTest, EachTowelDriesEveryDropInEightyFiveMovesWhereverItIs) {
    for (int button : {4, 8, 12}) {
        SCOPED_TRACE("button " + std::to_string(button));
        spa();
        pressButton(button);
        for (int n = 1; n <= SpaView::DropCount; ++n) node(indexed("waterDrops", n)).setOpacity(255);
        pickUp("useTowel");
        // Neither this point nor OffTheFace lies on a mask, so drying cannot depend on one. After
        // 84 moves 255 - 252 = 3 is left; the 85th move reaches 0 and the 86th must not go below
        // it.
        moveTimes(OverThePanel, 84);
        EXPECT_EQ(opacity("waterDrops[1]"), 3);
        moveTimes(OffTheFace, 2);
        for (int n = 1; n <= SpaView::DropCount; ++n) EXPECT_EQ(opacity(indexed("waterDrops", n)), 0);
    }
}

// The first towel silences a scrubber still going once it finds a dry drop; the other two
// leave it. The brush, held by a second finger, keeps its scrubber going while the towel
// moves, and lifting the fingers stops only a scrubber that still plays.
TEST_F(SpaTest, OnlyTheFirstTowelStopsAScrubberStillGoing) {
    const struct {
        int button;
        bool stops;
    } cases[] = {{4, true}, {8, false}, {12, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button));
        spa();
        pressButton(1);
        // Finger 1 keeps the brush down while finger 0 works the panel and the towel, so both
        // tools are held at once.
        pickUp("useBrush1", 1);
        move(FaceMiddle, 1);
        pressButton(c.button);
        pickUp("useTowel");
        moveTimes(OffTheFace, 2);
        // Starts minus stops gives the number of scrubber loops still going, however often one was
        // started.
        const auto scrubbing = [&] { return count("audio playSound Scrubber.mp3") - count("audio stopSound "); };
        ASSERT_GE(count("audio playSound Scrubber.mp3"), 1);
        EXPECT_EQ(scrubbing(), c.stops ? 0 : 1) << "both tools in hand, every drop dry";
        // Taken before the fingers lift, so the last check counts only the stops that the release
        // adds: none after button 4, whose loop is already silent, and one after 8 or 12.
        const int stops = count("audio stopSound ");
        up(OffTheFace);
        up(FaceMiddle, 1);
        EXPECT_EQ(scrubbing(), 0) << "both fingers lifted";
        EXPECT_EQ(count("audio stopSound "), stops + (c.stops ? 0 : 1));
    }
}

// Tool 1 scrubs and fades the overlay wherever it goes; tools 4 and 7 only on their masks.
TEST_F(SpaTest, TheFirstBrushScrubsOffItsMaskTooTheOthersOnlyOnTheirs) {
    const struct {
        int button, mask;
        const char* picture;
        bool outside;
    } cases[] = {{1, 1, "useBrush1", true}, {6, 2, "useBrush3", false}, {10, 3, "useBrush2", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button));
        spa();
        pressButton(c.button);
        pickUp(c.picture);
        moveTimes(FaceMiddle, 2);
        EXPECT_EQ(opacity("dirtyFace"), 255 - 6) << "on the mask";
        EXPECT_EQ(count("audio playSound Scrubber.mp3 loop=1"), 1);
        up(FaceMiddle);
        wait(0.8);
        // Empties the log so that the next count covers the second drag alone.
        clearEvents();

        pickUp(c.picture);
        moveTimes(OffTheFace, 2);
        EXPECT_EQ(count("audio playSound Scrubber.mp3 loop=1"), c.outside ? 1 : 0) << "off the mask";
        // Moves the mask far off the screen, so the same point on the face is now outside it.
        putAt(indexed("masks", c.mask), {11384, 512});
        moveTimes(FaceMiddle, 2);
        // Tool 1 has made four fading moves over the face middle, two with the mask and two
        // without: 255 - 12 = 243. The moves at OffTheFace sounded but took nothing off. The other
        // tools keep the 249 of their first two moves.
        EXPECT_EQ(opacity("dirtyFace"), c.outside ? 255 - 12 : 255 - 6) << "mask away, face middle";
        up(FaceMiddle);
    }
}

TEST_F(SpaTest, TheBrushClosesTheGirlsEyesShowsItsMaskAndHidesWhatItPasses) {
    spa();
    pressButton(1);
    pickUp("useBrush1");
    // The point is where pimple 1 stands, so that pimple is hidden while pimple 5, out of reach,
    // keeps its 255.
    move({378, 528});
    EXPECT_TRUE(node("closedEyes").isVisible());
    EXPECT_TRUE(node("masks[1]").isVisible());
    EXPECT_EQ(opacity("pimples[1]"), 0);
    EXPECT_EQ(opacity("pimples[5]"), 255);
    up({378, 528});
    EXPECT_FALSE(node("closedEyes").isVisible());
    wait(0.8);
    expectAt("useBrush1", {647, 244});
}

TEST_F(SpaTest, TheMassagerFadesTheOverlayByOneAnywhereAndBringsBackWhatItPasses) {
    const struct {
        int snips;
        int hairAfter;
    } cases[] = {{0, 255}, {14, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.snips) + " snips");
        spa();
        if (c.snips) snipHairs(c.snips);
        // Fourteen snips have dropped this hair off the face, so it is put back; both cases then
        // pass over a hair in the same place and differ only in the snips made.
        putAt("hairUp[1]", {447, 520});
        clearEvents();
        node("pimples[1]").setOpacity(0);
        node("hairUp[1]").setOpacity(0);
        pressButton(13);
        pickUp("useMasaj");
        moveTimes(OffTheFace, 5);
        EXPECT_EQ(opacity("dirtyFace"), 250);
        EXPECT_FALSE(node("masks[3]").isVisible());
        EXPECT_TRUE(node("masks[4]").isVisible());
        move({378, 528});
        EXPECT_EQ(opacity("pimples[1]"), 255);
        move({447, 520});
        EXPECT_EQ(opacity("hairUp[1]"), c.hairAfter);
        // The two moves over the pimple and the hair faded the overlay too: 250 - 2 - 243 = 5.
        moveTimes(OffTheFace, 243);
        EXPECT_EQ(opacity("dirtyFace"), 5);
        // Ten moves from 5 would pass zero, so this checks that the fade stops there.
        moveTimes(OffTheFace, 10);
        EXPECT_EQ(opacity("dirtyFace"), 0);
        EXPECT_EQ(count("audio playSound vibrate1.mp3 loop=1"), 1);
    }
}

struct Looping {
    int button;
    const char* picture;
    const char* file;
};

// A button, its tool's picture and the sound that loops during a drag; the start, sound-off and
// cancelled-touch tests all run over this table.
constexpr Looping Loops[] = {
    {1, "useBrush1", "Scrubber.mp3"}, {3, "useShower", "Shower.mp3"}, {13, "useMasaj", "vibrate1.mp3"}};

// Returns the line from "id=" to its end, which ties a stop to the play it belongs to. A line
// without "id=" makes substr throw.
std::string idOf(const std::string& playLine) { return playLine.substr(playLine.find("id=")); }

TEST_F(SpaTest, ALoopStartsOncePerDragAndStopsOnRelease) {
    for (const Looping& l : Loops) {
        SCOPED_TRACE(l.file);
        spa();
        pressButton(l.button);
        for (int drag = 1; drag <= 2; ++drag) {
            clearEvents();
            pickUp(l.picture);
            moveTimes(OnTheFace, 10);
            up(OnTheFace);
            const auto plays = eventsStartingWith(std::string("audio playSound ") + l.file + " loop=1");
            // An assertion that ends the test on failure, because plays[0] is read next.
            ASSERT_EQ(plays.size(), 1u) << "drag " << drag;
            EXPECT_EQ(eventsStartingWith("audio stopSound "),
                      std::vector<std::string>{"audio stopSound " + idOf(plays[0])});
            wait(0.8);
        }
    }
}

TEST_F(SpaTest, WithSoundOffNoLoopStartsAndReleasingStopsNothing) {
    for (const Looping& l : Loops) {
        SCOPED_TRACE(l.file);
        // Set before the spa is built, and again in each round, since spa() starts the game over.
        MUSIC = 0;
        spa();
        pressButton(l.button);
        pickUp(l.picture);
        moveTimes(OnTheFace, 10);
        up(OnTheFace);
        // The prefix takes in every audio event, so a stop for a loop that never started would
        // fail here too.
        EXPECT_EQ(count("audio "), 0);
    }
}

// A cancelled touch (the app sent away mid-stroke) lets go of the tool, and its loop stops.
TEST_F(SpaTest, ACancelledTouchReleasesTheHeldToolLikeALiftedFinger) {
    for (const Looping& l : Loops) {
        SCOPED_TRACE(l.file);
        spa();
        pressButton(l.button);
        pickUp(l.picture);
        moveTimes(OnTheFace, 3);
        play("background");
        EXPECT_EQ(count("audio stopSound "), 1);
        // The app has to come back before the glide home can be waited for.
        play("foreground");
        wait(0.8);
        expectAt(l.picture, l.button == 3 ? Vec2{647, 264} : Vec2{647, 244});
    }
}

// Choosing another tool puts the last one away at once, even while it glides back from a drag.
TEST_F(SpaTest, AToolPutAwayWhileGlidingBackStaysAway) {
    const struct {
        int button;
        const char* picture;
        int next;
        Vec2 parked;
    } cases[] = {{2, "useBrush1", 3, {1647, 244}}, {3, "useShower", 4, {1647, 244}}, {4, "useTowel", 2, {11647, 244}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        spa();
        pressButton(c.button);
        letGoAfter(c.picture, {OffTheFace});
        pressButton(c.next);
        // Longer than the 0.8 seconds allowed elsewhere for a glide home, so a glide still running
        // would have pulled the picture off its parking place.
        wait(1);
        expectAt(c.picture, c.parked);
    }
}

// Caught on its way back, a tool follows the finger from the first move and glides home again.
TEST_F(SpaTest, AToolCaughtWhileGlidingBackFollowsTheFinger) {
    const struct {
        int button;
        const char* picture;
        Vec2 rest;
    } cases[] = {{1, "useBrush1", {647, 244}}, {3, "useShower", {647, 264}}, {16, "cutterTool", {647, 244}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        spa();
        pressButton(c.button);
        letGoAfter(c.picture, {OffTheFace});
        // Short enough to catch the tool on its way, well inside those 0.8 seconds.
        wait(0.2);
        pickUp(c.picture);
        // The last point is repeated: with the finger still, a leftover glide would show as a
        // drift.
        for (Vec2 at : {OnTheFace, FaceMiddle, FaceMiddle}) {
            move(at);
            expectAt(c.picture, at);
        }
        up(FaceMiddle);
        wait(0.8);
        expectAt(c.picture, c.rest);
    }
}

}  // namespace
