/*
 * Plays the makeup room through its buttons and checks what each press and pick leaves behind:
 * where lists, cards and tools stand, which number the look's global holds and which scene comes
 * next. A press slides in one list and locks the other list buttons for a second; a pick then
 * writes its number and either brings out a tool or changes a sprite at once. Finish and the menu
 * button both lead to the loading screen, with IS_Level telling it where to go. Positions are
 * compared in design-grid numbers, so the same ones hold on screens of other shapes.
 */
#include <cstdint>
#include <string>

#include "MakeupRoom.h"
#include "kit/GameState.h"
#include "stage/scene/render_texture.h"

using namespace stage;

namespace {

class MakeupViewTest : public MakeupRoom {};

// Checked as a whole after a press, so that a list left standing beside the opened one is noticed.
constexpr const char* allLists[] = {"lipsList",      "blusherList", "eyelinerList", "mascaraList",
                                    "eyeshadowList", "eyeballList", "hairList",     "earringList"};

TEST_F(MakeupViewTest, TheFirstSnapshotShowsTheFaceExactlyAsItIsBeneath) {
    for (Size size : {Size{768, 1024}, Size{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(int(size.width)) + "x" + std::to_string(int(size.height)));
        room(size);
        // An empty snapshot would make the two frames below equal without proving anything, so an
        // opaque pixel is asked for first.
        EXPECT_EQ(pixel(snapshot(), {382, 262}).a, 255) << "the snapshot covers the lips";
        EXPECT_TRUE(samePixels(frame(), frame(true)));
    }
}

TEST_F(MakeupViewTest, TheFaceIsTheGirlChosenOnTheCharacterSelect) {
    const struct {
        int girl;
        const char* picture;
    } cases[] = {{0, "makeup_character.png"},
                 {1, "makeup_character.png"},
                 {2, "makeup_character2.png"},
                 {3, "makeup_character3.png"},
                 {4, "makeup_character4.png"}};
    for (const auto& c : cases) {
        // Set before the room is built, as the face picture is chosen while building; 0 and 1 give
        // the same girl.
        Is_Charecter = c.girl;
        room();
        EXPECT_EQ(nodeAs<Sprite>("character").textureName(), c.picture) << "girl " << c.girl;
    }
}

// Sized on the design grid, as they are scaled onto the screen by the ratios. The bar is the
// same on every screen; the lists keep their drawn proportions on the screen drawn for only.
TEST_F(MakeupViewTest, TheListsKeepTheirDrawnProportionsOnlyOnTheScreenTheyWereDrawnFor) {
    // The height is about 468 on the first screen, and about 569 for lips and 539 for blusher on
    // the others. The third screen has the width of the first and still gets the other heights, so
    // matching the width alone is not enough.
    const struct {
        Size screen;
        float lipsHeight, blusherHeight;
    } cases[] = {{{768, 1024}, 1024 / 2.19f, 1024 / 2.19f},
                 {{1080, 1920}, 1024 / 1.8f, 1024 / 1.9f},
                 {{768, 1000}, 1024 / 1.8f, 1024 / 1.9f}};
    for (const auto& c : cases) {
        room(c.screen);
        EXPECT_FLOAT_EQ(node("toolBar").contentSize().width, 2.5f * 768);
        EXPECT_FLOAT_EQ(node("lipsList").contentSize().height, c.lipsHeight);
        EXPECT_FLOAT_EQ(node("blusherList").contentSize().height, c.blusherHeight);
    }
}

// Sized in screen points the bar would be scaled twice and cover the more button on a tall screen.
TEST_F(MakeupViewTest, TheMoreButtonAboveTheBarAnswersOnATallScreen) {
    room({1080, 1920});
    tapNode("moreButton");
    EXPECT_EQ(count("ad showChartboostInterstitial"), 1);
}

TEST_F(MakeupViewTest, EachToolBarButtonSlidesInItsOwnList) {
    // Neighbouring buttons such as 3 and 4 share a list. Buttons 5, 6 and 12 are left out, as they
    // cannot be pressed, and 14 is the finish button, which opens no list.
    const struct {
        int button;
        const char* opens;  // none: the eyebrow cards
    } cases[] = {{1, nullptr},        {2, "lipsList"},    {3, "blusherList"},   {4, "blusherList"},
                 {7, "mascaraList"},  {8, "mascaraList"}, {9, "eyeshadowList"}, {10, "eyeshadowList"},
                 {11, "eyeballList"}, {13, "earringList"}};
    for (const auto& c : cases) {
        SCOPED_TRACE("button " + std::to_string(c.button));
        room();
        pressToolButton(c.button);
        wait(1.1);
        for (const char* list : allLists) {
            // The null check comes first, as a std::string must not be made from the null of the
            // eyebrow case. A press parks the lists it does not open at -225, further out than the
            // -125 they start from.
            const bool opened = c.opens && list == std::string(c.opens);
            expectAt(list, {opened ? 0.0f : -225.0f, 315});
        }
        for (int n = 1; n <= EyebrowCount; ++n) {
            expectAt(indexed("eyebrowCards", n), {c.opens ? -100.0f : 64.0f, EyebrowCardY[n - 1]});
        }
        expectAt("panelSprite", {84, 562});
        EXPECT_FLOAT_EQ(node("cornerSprite").scaleX(), 1);
    }
}

TEST_F(MakeupViewTest, TheEyelinerAndHairButtonsCannotBePressed) {
    room();
    for (int n : {5, 6, 12}) tapNode(indexed("toolButtons", n));
    wait(1.1);
    // Still at the starting -125: a press that got through would have moved them to 0 or -225.
    for (const char* list : {"eyelinerList", "hairList"}) expectAt(list, {-125, 315});
    EXPECT_EQ(node("cornerSprite").scaleX(), 0);
}

TEST_F(MakeupViewTest, ASecondPressWithinASecondIsIgnored) {
    room();
    pressToolButton(2);
    wait(0.5);
    EXPECT_EQ(node("cornerSprite").scaleX(), 0) << "the corner shows a second after the press";
    // Comes about half a second after the first press and is dropped, not put off: a second later
    // the lips list is in and the blusher list is still parked. The same press works once the lock
    // is over.
    pressToolButton(3);
    wait(1);
    expectAt("lipsList", {0, 315});
    expectAt("blusherList", {-225, 315});

    pressToolButton(3);
    wait(1.1);
    expectAt("blusherList", {0, 315});
    expectAt("lipsList", {-225, 315});
}

TEST_F(MakeupViewTest, TheFinishButtonLeadsOnToDressUpAlsoDuringTheLock) {
    room();
    showToolButton(14);
    // The earring button starts the one-second lock, and the finish button must answer within it.
    // Its second tap, half a second after the first, must not bring a second advertisement or
    // scene.
    tapNode("toolButtons[13]");
    wait(0.3);
    clearEvents();
    tapNode("toolButtons[14]");
    wait(0.5);
    tapNode("toolButtons[14]");
    EXPECT_EQ(count("ad "), 0) << "nothing happens before a second has passed";
    // The loading screen's pictures were decoded in that second.
    for (int frame = 0; frame < 36 && count("scene ") == 0; ++frame) {
        // Steps one frame at a time to catch the very frame that starts the scene and compare the
        // decoded count on both sides of it. At 60 frames a second, 36 frames are 0.6 s, enough to
        // pass the second after the first tap.
        const auto before = director().textureCache().decodedCount();
        frames(1);
        if (count("scene ")) {
            EXPECT_EQ(director().textureCache().decodedCount(), before) << "decoded while cutting";
        }
    }
    EXPECT_EQ(IS_Level, 3);
    EXPECT_EQ(count("ad showAdMobInterstitial"), 1);
    EXPECT_EQ(eventsStartingWith("scene "), std::vector<std::string>{"scene LoadingScreen"}) << "once, without a fade";
}

TEST_F(MakeupViewTest, LeavingByTheBarInTheSecondAfterFinishGoesWhereTheBarLeads) {
    room();
    showToolButton(14);
    tapNode("toolButtons[14]");
    tapNode("settingsButton");
    // Keeps the menu tap inside the second that finish waits, while its scene change is still
    // pending.
    wait(0.72);
    clearEvents();
    tapNode("menuButton");
    wait(1.5);
    EXPECT_EQ(IS_Level, 6);
    EXPECT_EQ(count("ad showAdMobInterstitial"), 1);
    // Had the pending finish also run, there would be a scene without a fade or a second
    // advertisement, and IS_Level would be 3 instead of 6.
    EXPECT_EQ(eventsStartingWith("scene "), std::vector<std::string>{"scene LoadingScreen fade 1"});
}

// A pick brings out its look's tool beside the face, puts the others aside and hides the
// look's own button; grabbing the tool sizes the brush for it.
TEST_F(MakeupViewTest, EachPaintedPickWritesItsNumberAndBringsOutItsTool) {
    // The button pressed need not be the one hidden: blusher is opened by 3 and hides 4. The tool
    // column counts from 0, the buttons from 1.
    const struct {
        int button;
        const char* list;  // none: the eyebrow cards
        int item;
        std::int32_t* state;
        int tool;
        int ownButton;
        float brush;
    } cases[] = {
        {2, "lips", 3, &LIPS_NO, 1, 2, 0.4f},
        {1, nullptr, 3, &EYEBROW_NO, 0, 1, 0.2f},
        {3, "blusher", 5, &BLUSH_NO, 2, 4, 0.5f},
        {8, "mascara", 7, &EYEMASKARA_NO, 4, 8, 0.3f},
        {10, "eyeshadow", 8, &EYESHADOW_NO, 5, 10, 0.3f},
        {5, "eyeliner", 6, &EYELINER_NO, 3, 6, 0.2f},
    };
    MakeupView& makeup = room({1080, 1920});
    for (const auto& c : cases) {
        SCOPED_TRACE("tool " + std::to_string(c.tool));
        if (c.button == 5) {
            makeup.Event(&node("toolButtons[5]"), ui::TouchEventType::Began);  // out of the player's reach
        } else {
            pressToolButton(c.button);
        }
        wait(1.1);
        if (c.list) {
            pickItem(c.list, c.item);
        } else {
            tapNode(indexed("eyebrowCards", c.item));
        }
        EXPECT_EQ(*c.state, c.item);
        for (int k = 0; k < ToolCount; ++k) {
            // Tools put aside stand 1000 to the right of the working place, outside the 768 wide
            // grid.
            expectAt(indexed("tools", k), k == c.tool ? Vec2{652, 355} : Vec2{1652, 355});
        }
        for (int button : {1, 2, 4, 6, 8, 10}) {
            // All cases share one room, so this also shows that the button hidden by the previous
            // pick comes back.
            EXPECT_EQ(node(indexed("toolButtons", button)).isVisible(), button != c.ownButton) << "button " << button;
        }
        play("down 652 355");
        // The brush follows each screen ratio separately: lips at 0.4 give 0.5625 across and 0.75
        // up on this screen.
        EXPECT_FLOAT_EQ(node("brush").scaleX(), c.brush * 1080 / 768);
        EXPECT_FLOAT_EQ(node("brush").scaleY(), c.brush * 1920 / 1024);
        play("up 652 355");
    }
}

TEST_F(MakeupViewTest, LensHairAndEarringPicksGiveTheirSpriteTheItemsPicture) {
    const struct {
        int button;
        const char* list;
        int item;
        std::int32_t* state;
        const char* sprite;
        const char* picture;
    } cases[] = {
        {11, "eyeball", 6, &LANCE_NO, "lensSprite", "makeup_use_eyeball_6.png"},
        {13, "earring", 2, &EARRINGNO, "earringSprite", "makeup_use_earring_2.png"},
        {12, "hair", 7, &HAIR_NO, "hairSprite", "makeup_use_hair_7.png"},
    };
    MakeupView& makeup = room();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        if (c.button == 12) {
            makeup.Event(&node("toolButtons[12]"), ui::TouchEventType::Began);  // out of the player's reach
        } else {
            pressToolButton(c.button);
        }
        wait(1.1);
        pickItem(c.list, c.item);
        EXPECT_EQ(*c.state, c.item);
        EXPECT_EQ(nodeAs<Sprite>(c.sprite).textureName(), c.picture);
        // These looks need no rubbing, so no tool may be left within reach.
        for (int k = 0; k < ToolCount; ++k) expectAt(indexed("tools", k), {11184, 562});
    }
}

}  // namespace
