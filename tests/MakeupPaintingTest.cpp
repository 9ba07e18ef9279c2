/*
 * Checks how makeup gets onto the face: the chosen look lies on layers beneath a snapshot of the
 * face, and rubbing with the tool cuts holes in the snapshot so that the look shows through. Most
 * tests pick an item, drag the tool and compare pixels of the full frame, of the live frame
 * without the snapshot and of the snapshot itself. The next painted pick takes a new snapshot,
 * which makes the last look show in full. Others call the tool actions directly or follow the tool
 * back to its resting place.
 */
#include <algorithm>
#include <cstdint>
#include <string>

#include "MakeupRoom.h"
#include "kit/GameState.h"

using namespace stage;

namespace {

class MakeupPaintingTest : public MakeupRoom {};

// One stamp lands 50 above the finger: this rubs the left half of the lips.
constexpr const char* RubLeftOfLips = "down 652 355\nmove 355 212\nup 355 212\nwait 0.8";
// The stroke ends at (355, 212), so its stamp is centred on (355, 262), the left point; the right
// one, 60 further on, must stay outside the brush.
constexpr Vec2 LeftOfLips{355, 262}, RightOfLips{415, 262};

TEST_F(MakeupPaintingTest, RubbingShowsTheLipstickUnderTheStrokeAndTheNextPickShowsItInFull) {
    room();
    const Texture bare = frame();
    openAndPick(2, "lips", 6);
    play(RubLeftOfLips);
    const Texture rubbed = frame();
    const Texture live = frame(true);
    // Without a visible difference between lipstick and bare lips the two comparisons below would
    // prove nothing.
    ASSERT_FALSE(alike(pixel(live, RightOfLips), pixel(bare, RightOfLips))) << "lipstick 6 differs from bare lips";
    EXPECT_PRED2(alike, pixel(rubbed, LeftOfLips), pixel(live, LeftOfLips));
    EXPECT_PRED2(alike, pixel(rubbed, RightOfLips), pixel(bare, RightOfLips));
    EXPECT_EQ(node("lipsLayers[6]").localZOrder(), 2);
    EXPECT_EQ(node("eyeshadowLayers[1]").localZOrder(), 1);

    // Picking a blusher renews the snapshot with the lipstick in it: the unrubbed right side now
    // shows it too, and the hole on the left is opaque again.
    openAndPick(3, "blusher", 5);
    EXPECT_PRED2(alike, pixel(frame(), RightOfLips), pixel(live, RightOfLips));
    EXPECT_EQ(pixel(snapshot(), LeftOfLips).a, 255);
}

TEST_F(MakeupPaintingTest, ANewLensIsHiddenUntilRubbedOrTheNextSnapshot) {
    MakeupView& makeup = room();
    constexpr Vec2 leftIris{262, 452}, rightIris{470, 452};
    const Texture lens1 = frame();
    openAndPick(11, "eyeball", 5);
    ASSERT_FALSE(alike(pixel(frame(true), rightIris), pixel(lens1, rightIris))) << "lens 5 differs from lens 1";
    EXPECT_PRED2(alike, pixel(frame(), rightIris), pixel(lens1, rightIris));

    // Stamps by hand instead of dragging a tool. The brush stands on the iris itself, so the 50
    // above the finger does not come into it, and on this screen design numbers equal screen
    // points.
    Sprite& brush = nodeAs<Sprite>("brush");
    brush.setScale(0.3f);
    brush.setPosition(leftIris);
    makeup.drawTexture();
    EXPECT_PRED2(alike, pixel(frame(), leftIris), pixel(frame(true), leftIris));
    EXPECT_PRED2(alike, pixel(frame(), rightIris), pixel(lens1, rightIris));

    pressToolButton(1);
    wait(1.1);
    // An eyebrow pick takes a snapshot as well, so the lens appears in the eye that was not
    // rubbed.
    tapNode("eyebrowCards[2]");
    EXPECT_PRED2(alike, pixel(frame(), rightIris), pixel(frame(true), rightIris));
}

TEST_F(MakeupPaintingTest, HairAndEarringsChangeAtOnceAndTakeNoSnapshot) {
    MakeupView& makeup = room();
    openAndPick(2, "lips", 5);
    play(RubLeftOfLips);
    // A copy is needed, as snapshot() returns a reference and would later be compared with itself.
    const Texture rubbedSnapshot = copyOf(snapshot());

    Texture before = frame();
    openAndPick(13, "earring", 4);
    EXPECT_TRUE(changedIn(frame(), before, {{560, 300}, {140, 160}})) << "the right earring";
    EXPECT_TRUE(samePixels(snapshot(), rubbedSnapshot));

    // Taken afresh, so that the earring just put on does not count as a change of hair.
    before = frame();
    makeup.Event(&node("toolButtons[12]"), ui::TouchEventType::Began);
    wait(1.1);
    pickItem("hair", 2);
    EXPECT_TRUE(changedIn(frame(), before, {{200, 650}, {400, 300}})) << "the hair";
    EXPECT_TRUE(samePixels(snapshot(), rubbedSnapshot));
}

TEST_F(MakeupPaintingTest, TouchingAWaitingToolWithoutMovingPaintsNothing) {
    room();
    openAndPick(2, "lips", 4);
    const Texture picked = copyOf(snapshot());
    play("tap 652 355\nwait 0.8");
    EXPECT_TRUE(samePixels(snapshot(), picked));
    // A pick and a touch leave even the layer of lipstick 4 hidden, while after a rub the picked
    // layer shows in the live frame.
    for (int n = 1; n <= ItemCount; ++n) EXPECT_FALSE(node(indexed("lipsLayers", n)).isVisible()) << n;
    expectAt("tools[1]", {652, 355});
}

TEST_F(MakeupPaintingTest, EachMoveStampsOnceAboveTheFinger) {
    room({1080, 1920});
    openAndPick(2, "lips", 5);
    play("down 652 355\nmove 500 600\nmove 300 600");
    expectAt("tools[1]", {300, 600});
    expectAt("brush", {300, 650});
    play("up 300 600");
    // An alpha of 0 is a hole in the snapshot. The moves to (500, 600) and (300, 600) cut two, 50
    // higher, and the stroke between them is not filled in.
    EXPECT_EQ(pixel(snapshot(), {500, 650}).a, 0);
    EXPECT_EQ(pixel(snapshot(), {300, 650}).a, 0);
    EXPECT_EQ(pixel(snapshot(), {400, 650}).a, 255) << "nothing between two moves";
    EXPECT_EQ(pixel(snapshot(), {500, 600}).a, 255) << "nothing under the finger";
}

TEST_F(MakeupPaintingTest, ToolActionsShowThePickedLayerAndHideOnlyTheDefaultsTheyReplace) {
    MakeupView& makeup = room();
    const struct {
        void (MakeupView::*action)();
        std::int32_t* state;
        const char* layers;
        int count;
        const char* defaultLayer;
        bool defaultStays;
    } cases[] = {
        {&MakeupView::firstToolAction, &EYEBROW_NO, "eyebrowLayers", 4, "defaultEyebrow", false},
        {&MakeupView::secondToolAction, &LIPS_NO, "lipsLayers", 8, "defaultLips", true},
        {&MakeupView::fourToolAction, &EYELINER_NO, "eyelinerLayers", 8, "defaultEyeliner", false},
    };
    // The numbers are picked in rising order in one room, so each action must also switch off the
    // layer of the pick before. The default lips stay on beneath the lipstick; the default eyebrow
    // and eyeliner give way.
    for (const auto& c : cases) {
        for (int picked = 1; picked <= c.count; ++picked) {
            SCOPED_TRACE(std::string(c.layers) + " " + std::to_string(picked));
            *c.state = picked;
            (makeup.*c.action)();
            for (int n = 1; n <= c.count; ++n) EXPECT_EQ(node(indexed(c.layers, n)).isVisible(), n == picked) << n;
            EXPECT_EQ(node(c.defaultLayer).isVisible(), c.defaultStays);
        }
    }
}

TEST_F(MakeupPaintingTest, ANumberOutOfRangeSwitchesNoLayerOn) {
    MakeupView& makeup = room();
    const struct {
        void (MakeupView::*action)();
        std::int32_t* state;
        int value;
        const char* layers;
        int count;
    } cases[] = {
        {&MakeupView::thirdToolAction, &BLUSH_NO, 0, "blusherLayers", 8},
        {&MakeupView::sixToolAction, &EYESHADOW_NO, 9, "eyeshadowLayers", 8},
        {&MakeupView::firstToolAction, &EYEBROW_NO, 5, "eyebrowLayers", 4},
    };
    for (const auto& c : cases) {
        *c.state = c.value;
        (makeup.*c.action)();
        for (int n = 1; n <= c.count; ++n) EXPECT_FALSE(node(indexed(c.layers, n)).isVisible()) << c.layers << n;
    }
    // Eyebrow 5 of 4 replaces nothing, so the default must not be hidden either.
    EXPECT_TRUE(node("defaultEyebrow").isVisible());
}

TEST_F(MakeupPaintingTest, ALetGoToolGlidesBackAlsoWhenTheTouchIsCancelled) {
    room();
    openAndPick(2, "lips", 5);
    clearEvents();
    play("down 652 355\nmove 500 500\nup 500 500");
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Point(SCALE_RATIO_X*500,SCALE_RATIO_Y*500)"), logs.end());
    wait(0.8);
    expectAt("tools[1]", {652, 355});

    // The script has no "up" on purpose: going to the background ends the touch, and the tool must
    // glide home as if let go.
    play("down 652 355\nmove 400 500\nbackground\nforeground\nwait 0.8");
    expectAt("tools[1]", {652, 355});
    const Texture afterCancel = copyOf(snapshot());
    // This drag starts away from the tool. It would still move the tool and cut holes if the
    // cancelled touch had left it held.
    play("down 100 900\nmove 200 900\nup 200 900");
    EXPECT_TRUE(samePixels(snapshot(), afterCancel)) << "the tool is no longer held";
    expectAt("tools[1]", {652, 355});
}

TEST_F(MakeupPaintingTest, AToolPutAwayWhileGlidingBackStaysAway) {
    room();
    openAndPick(2, "lips", 5);
    play("down 652 355\nmove 400 400\nup 400 400");
    // Pressed while the tool is still on its way back. The glide must not end later and pull the
    // tool from its place far off the screen back beside the face.
    pressToolButton(3);
    wait(1);
    expectAt("tools[1]", {11184, 562});
}

}  // namespace
