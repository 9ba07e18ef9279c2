/*
 * Checks the photo studio, which shows the dressed girl in front of a backdrop the player can
 * change. The backdrop button moves a counter that lives as long as the scene: it goes on through
 * the final view and starts again after a refresh. The tests tap nodes by name and then compare
 * pictures, positions and the recorded events, where an empty list stands for no sound,
 * advertisement or scene change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WardrobeFixture.h"
#include "dressup/DressupView.h"
#include "kit/GameState.h"
#include "photo/Photo_View.h"
#include "stage/director/director.h"

using namespace stage;
using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

class PhotoViewTest : public WardrobeFixture {
protected:
    void openPhoto(Size size = {768, 1024}) { open<Photo_View>(size); }
    std::string backdrop() const { return picture("background"); }
};

TEST_F(PhotoViewTest, TheBackdropButtonStepsThroughTheFiveAndThenFromTheSecond) {
    openPhoto({1080, 1920});
    EXPECT_EQ(backdrop(), "Photo_bg_1.png");
    // Read before the taps, as the scale depends on the screen and is not 1 here.
    const float scale = node("backdropButton").scaleX();
    std::vector<std::string> shown;
    for (int touch = 0; touch < 10; ++touch) {
        tapNode("backdropButton");
        shown.push_back(backdrop());
    }
    // The first touch shows the opening backdrop again. After the fifth the round restarts at the
    // second, so ten touches give 1 to 5, 2 to 5 and 2.
    EXPECT_THAT(shown, testing::ElementsAre("Photo_bg_1.png", "Photo_bg_2.png", "Photo_bg_3.png", "Photo_bg_4.png",
                                            "Photo_bg_5.png", "Photo_bg_2.png", "Photo_bg_3.png", "Photo_bg_4.png",
                                            "Photo_bg_5.png", "Photo_bg_2.png"));
    EXPECT_THAT(events, IsEmpty()) << "no sound";
    EXPECT_EQ(node("backdropButton").scaleX(), scale) << "no pulse";
}

TEST_F(PhotoViewTest, TheToolsNeverGrowSoTheWardrobeStaysShut) {
    openPhoto();
    // Waits longer than the tools need to grow where they do, so an empty box means they never
    // will, not that they are late.
    wait(AllToolsGrown + 1);
    for (int tool = 0; tool < 6; ++tool) {
        EXPECT_TRUE(node("tools[" + std::to_string(tool) + "]").boundingBox().empty());
        tapTool(tool);
    }
    wait(1.5);
    // The lists still stand at their starting -125, so no tap on a tool got through.
    for (const char* list : ListOfTool) EXPECT_TRUE(isAt(list, {-125, 315})) << list;
    EXPECT_TRUE(isAt("panelSprite", {-84, 562}));
    EXPECT_EQ(picture("dressSprite"), "use_dress_3.png");
    EXPECT_EQ(picture("hairSprite"), "dressup_hair_5.png");
}

TEST_F(PhotoViewTest, TheGirlIsTheDressupGirlWithHerMakeup) {
    // The globals must be set before the scene is built from them. Eyeshadow is left unset, and so
    // its sprite is not built at all.
    BLUSH_NO = 4;
    Is_Charecter = 3;
    openPhoto();
    EXPECT_EQ(picture("character"), "dressup_character3.png");
    EXPECT_EQ(picture("blusher"), "makeup_use_blusher_4.png");
    EXPECT_EQ(pictureIfBuilt("eyeshadow"), "");
    EXPECT_EQ(pictureIfBuilt("cornerSprite"), "") << "the backdrop button takes its place";
}

TEST_F(PhotoViewTest, TheMoreButtonIsBuiltBeforeTheBarAndTheGirl) {
    // Among the pictures at z 0, the order of building is the order of drawing.
    auto drawnAtZeroBefore = [this](const char* first, const char* second) {
        int firstAt = -1, secondAt = -1, i = 0;
        // Walks the children in drawing order and notes where the two names stand; the lower index
        // is drawn first and lies beneath.
        for (const auto& child : layer()->children()) {
            if (child->name() == first) firstAt = i;
            if (child->name() == second) secondAt = i;
            ++i;
        }
        return firstAt < secondAt;
    };
    openPhoto();
    EXPECT_TRUE(isAt("moreButton", {682, 151}));
    EXPECT_TRUE(drawnAtZeroBefore("moreButton", "shadow"));
    // The dress-up room serves as the contrast: there the button is built after the girl's shadow
    // and stands elsewhere. The frame lets the new scene take over before its nodes are looked up.
    director().replaceScene(DressupView::createScene());
    frames(1);
    EXPECT_TRUE(isAt("moreButton", {696, 354}));
    EXPECT_TRUE(drawnAtZeroBefore("shadow", "moreButton"));
}

TEST_F(PhotoViewTest, InTheFinalViewTheBackdropButtonStillChangesTheBackdrop) {
    openPhoto();
    tapNode("backdropButton");
    tapNode("backdropButton");  // the second backdrop
    tapNode("showButton");
    wait(1.1);
    // The final view puts up its own backdrop without touching the counter. Two touches had
    // reached the second, so the next one below shows the third.
    EXPECT_EQ(backdrop(), "final_bg.png");
    EXPECT_TRUE(isAt("backdropButton", {124, 159}));
    for (const char* list : ListOfTool) EXPECT_FALSE(onScreen(list)) << list;
    EXPECT_FALSE(onScreen("panelSprite"));

    clearEvents();
    tapNode("backdropButton");
    EXPECT_EQ(backdrop(), "Photo_bg_3.png");
    // The places of two tools and two more points on the right must be dead in the final view.
    for (Vec2 at : {ToolAt[0], ToolAt[2], Vec2{695, 750}, Vec2{695, 650}}) tap(at.x, at.y);
    EXPECT_THAT(events, IsEmpty());

    tapNode("moreButton");
    EXPECT_THAT(events, testing::ElementsAre("ad showChartboostInterstitial"));
    tapNode("homeButton");
    frames(1);
    EXPECT_EQ(screenName(), "HelloWorld");
    // An exact match, so home cuts over without a fade as well as without the loading screen.
    EXPECT_THAT(events, Contains("scene HelloWorld"));
    EXPECT_THAT(events, Not(Contains(testing::StartsWith("scene LoadingScreen"))));
}

TEST_F(PhotoViewTest, RefreshOpensANewPhotoStudioOnItsFirstBackdrop) {
    openPhoto();
    tapNode("backdropButton");
    tapNode("backdropButton");
    tapNode("settingsButton");
    wait(0.8);
    tapNode("refreshButton");
    wait(1.1);
    EXPECT_THAT(events, Contains("scene Photo_View fade 1"));
    EXPECT_EQ(backdrop(), "Photo_bg_1.png");
    // Two touches had reached the second backdrop before the refresh. The first touch in the new
    // scene shows the first one again, so the counter was not carried over.
    tapNode("backdropButton");
    EXPECT_EQ(backdrop(), "Photo_bg_1.png");
}

}  // namespace
