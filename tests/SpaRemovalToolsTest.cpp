/*
 * Checks the spa's dark circle remover, smoke tool, hair cutter and pimple remover, and where each
 * tool's working point lies relative to the finger. The cutter and the pimple remover work away
 * from the finger, so tests aim with cutterTouchFor() and removerTouchFor(), which turn a target
 * into the touch that reaches it. Falling hairs and shrinking pimples take time, so the waits
 * between moves are part of each scenario.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "SpaFixture.h"
#include "kit/GameState.h"
#include "spa/SpaView.h"

using namespace stage;

namespace {

// The remover's working point lies off the finger.
Vec2 removerTouchFor(Vec2 dot) { return {dot.x + 70, dot.y - 30}; }

// Where each hair ends its fall, in HairNames order: entry 0 is hairUp[1] at 446 and entry 4 is
// hairDown[1] at 452.
constexpr float FallX[] = {446, 469, 490, 512, 452, 485, 514, 257, 279, 306, 328, 319, 295, 264};

// The offsets are screen points, not design units, so a tall screen shows whether they are scaled.
TEST_F(SpaTest, EachToolPutsItsWorkingPointWhereItsTipIs) {
    const struct {
        int button;
        const char* picture;
        Vec2 offset;
    } cases[] = {{1, "useBrush1", {0, 0}},
                 {13, "useMasaj", {0, 0}},
                 {14, "useDarkCircleRemover", {0, 0}},
                 {16, "cutterTool", {-100, 25}},
                 {17, "usePimpleRemover", {-70, 30}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        spa({1080, 1920});
        pressButton(c.button);
        pickUp(c.picture);
        move({300, 400});
        const Vec2 touch = ScreenRatios::current().at(300, 400);
        // The offset is added unscaled after the touch is converted; scaled to a width of 1080,
        // the cutter's -100 would be about -141.
        EXPECT_NEAR(node("dummyDot").position().x, touch.x + c.offset.x, 0.01);
        EXPECT_NEAR(node("dummyDot").position().y, touch.y + c.offset.y, 0.01);
        EXPECT_NEAR(node(c.picture).position().x, touch.x, 0.01);
        EXPECT_NEAR(node(c.picture).position().y, touch.y, 0.01);
    }
}

TEST_F(SpaTest, TheDarkCircleRemoverFadesTheCirclesByOneOnlyWhereTheyAre) {
    spa();
    pressButton(14);
    pickUp("useDarkCircleRemover");
    moveTimes({700, 900}, 3);
    EXPECT_EQ(opacity("darkCircles"), 255);
    moveTimes({300, 433}, 10);
    EXPECT_EQ(opacity("darkCircles"), 245);
    EXPECT_FALSE(node("closedEyes").isVisible());
    // Starting from 245, 250 more moves would pass zero, so the fade has to stop there.
    moveTimes({300, 433}, 250);
    EXPECT_EQ(opacity("darkCircles"), 0);
}

TEST_F(SpaTest, TheSmokeShowsOnlyWhileTheSmokeToolIsDragged) {
    spa();
    pressButton(15);
    pickUp("smokeTool");
    EXPECT_FALSE(node("smoke").isVisible());
    move({384, 500});
    EXPECT_TRUE(node("smoke").isVisible());
    up({384, 500});
    EXPECT_FALSE(node("smoke").isVisible());
}

// The dot over hairUp 1 and hairDown 1 at once takes hairUp 1, the first in test order.
TEST_F(SpaTest, TheCutterPlucksOneHairAMoveTheFirstInTestOrder) {
    spa();
    pressButton(16);
    pickUp("cutterTool");
    // The finger goes to (557, 470), which puts the dot at (457, 495), over both hairs.
    const Vec2 overBoth = cutterTouchFor({457, 495});
    move(overBoth);
    EXPECT_EQ(count("audio playSound Twizzer.mp3 loop=0"), 1);
    EXPECT_EQ(sprite("cutterTool").textureName(), "use_hairCutter.png");
    wait(1.1);
    expectAt("hairUp[1]", {446, -100});
    expectAt("hairDown[1]", {467, 500});
    EXPECT_EQ(sprite("cutterTool").textureName(), "spa_Tool_16.png");
    // The same touch now takes hairDown[1], because hairUp[1] has fallen away.
    move(overBoth);
    wait(1.1);
    expectAt("hairDown[1]", {452, -100});
    EXPECT_EQ(count("audio playSound Twizzer.mp3 loop=0"), 2);
}

// A hair put back where a brush hides it shows whether hairs still come back when a mask
// brush is chosen: after thirteen snips they do, after the fourteenth no more.
TEST_F(SpaTest, TheFourteenthSnipStopsHairsComingBackWithOrWithoutSound) {
    for (int music : {1, 0}) {
        SCOPED_TRACE(music ? "sound on" : "sound off");
        MUSIC = music;
        spa();
        // Hides hairUp[1] on the face, chooses brush 1 and tells whether that choice restored the
        // hair. It also puts the cutter away, which is why button 16 is pressed again before the
        // fourteenth snip.
        auto hiddenHairComesBack = [&] {
            putAt("hairUp[1]", {447, 520});
            node("hairUp[1]").setOpacity(0);
            pressButton(1);
            return opacity("hairUp[1]") == 255;
        };
        snipHairs(13);
        EXPECT_TRUE(hiddenHairComesBack()) << "13 snips";
        pressButton(16);
        pickUp("cutterTool");
        move(cutterTouchFor(designPosition(HairNames[13])));
        wait(1.1);
        up(designPosition("cutterTool"));
        EXPECT_FALSE(hiddenHairComesBack()) << "14 snips";
        // Starts at 1 because the lambda has moved hairUp[1], entry 0, back onto the face.
        for (int n = 1; n < SpaFace::HairCount; ++n) expectAt(HairNames[n], {FallX[n], -100});
        EXPECT_EQ(count("audio playSound Twizzer.mp3 loop=0"), music ? 14 : 0);
    }
}

// The shower does not look at extraHairActive.
TEST_F(SpaTest, AfterTheFourteenthSnipTheShowerStillBringsHiddenHairsBack) {
    spa();
    snipHairs(14);
    node("hairUp[2]").setOpacity(0);
    pressButton(3);
    pickUp("useShower");
    moveTimes({600, 700}, 4);
    // Four moves of 3 raise the hidden hair from 0 to 12.
    EXPECT_EQ(opacity("hairUp[2]"), 12);
}

TEST_F(SpaTest, APoppedPimpleShrinksToNothingTwoSecondsAfterTheFirstTouch) {
    spa();
    pressButton(17);
    pickUp("usePimpleRemover");
    move(removerTouchFor({378, 528}));
    EXPECT_EQ(sprite("pimples[1]").textureName(), "pimple_2.png");
    // At 1.1 seconds the pimple has its third picture but still some size; by 2.1 seconds both
    // scales are 0.
    wait(1.1);
    EXPECT_EQ(sprite("pimples[1]").textureName(), "pimple_3.png");
    EXPECT_GT(node("pimples[1]").scaleX(), 0);
    wait(1.0);
    EXPECT_EQ(node("pimples[1]").scaleX(), 0);
    EXPECT_EQ(node("pimples[1]").scaleY(), 0);
    expectAt("pimples[1]", {378, 528});
    EXPECT_EQ(sprite("pimples[2]").textureName(), "pimple_1.png");
}

// A popped pimple keeps its place at no size; its empty box still meets the dot first.
TEST_F(SpaTest, APoppedPimpleIsStillTakenBeforeTheOnesAfterIt) {
    spa();
    pressButton(17);
    pickUp("usePimpleRemover");
    move(removerTouchFor({378, 528}));
    wait(2.1);
    ASSERT_EQ(node("pimples[1]").scaleX(), 0);
    // With pimple 2 at x 390, a dot at 384 is 6 from the popped pimple at 378, which is taken
    // first. At 402 the dot is 24 from that one and 12 from pimple 2, so pimple 2 pops.
    putAt("pimples[2]", {390, 528});
    move(removerTouchFor({384, 528}));
    EXPECT_EQ(sprite("pimples[1]").textureName(), "pimple_2.png");
    EXPECT_EQ(sprite("pimples[2]").textureName(), "pimple_1.png");
    move(removerTouchFor({402, 528}));
    EXPECT_EQ(sprite("pimples[2]").textureName(), "pimple_2.png");
}

TEST_F(SpaTest, ReleasingThePimpleRemoverLogsItsCounter) {
    spa();
    pressButton(17);
    pickUp("usePimpleRemover");
    move({400, 400});
    up({400, 400});
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Counter :0"), 1);
    wait(0.8);
    pressButton(14);
    pickUp("useDarkCircleRemover");
    up({647, 244});
    // Still one: releasing the dark circle remover logs no counter.
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "Counter :0"), 1);
}

}  // namespace
