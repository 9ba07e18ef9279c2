#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "album/AlbumView.h"
#include "photo/Photo_View.h"
#include "shell/GameState.h"
#include "shell/HelloWorld.h"
#include "stage/director/director.h"
#include "stage/render/png.h"

using namespace stage;
namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

class AlbumViewTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        fs::create_directories(pictures);
    }

    // A picture as the camera names them, of one colour.
    void keep(const std::string& name, int w = 30, int h = 40) {
        Texture t(w, h);
        std::fill_n(t.pixels(), static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xff3366ccu);
        ASSERT_EQ(writeNewPng(t, pictures / name), "");
    }
    AlbumView& openAlbum(Size size = {768, 1024}) {
        launch(size);
        director().setPicturesFolder(pictures);
        director().replaceScene(AlbumView::createScene());
        frames(1);
        clearEvents();
        untilFilledIn();
        return screen<AlbumView>();
    }
    // The cards fill in a picture a frame.
    void untilFilledIn() {
        for (int i = 0; i < 600 && layer()->isScheduled("readNextCard"); ++i) frames(1);
        EXPECT_FALSE(layer()->isScheduled("readNextCard"));
    }
    // The file each card shows, first card first.
    [[nodiscard]] std::vector<std::string> shownFiles() {
        std::vector<std::string> files;
        for (ui::Button* card : screen<AlbumView>().pictureCards) {
            EXPECT_EQ(card->children().size(), 1u);
            files.push_back(card->children().front()->pictureName());
        }
        return files;
    }
    // Two fingers land on a node within one frame, faster than any fade could start.
    static void twoTouchesOn(const Node& button) {
        const Vec2 at = button.worldBoundingBox().center();
        director().touchDispatcher().began(1, at, director().activeScene());
        director().touchDispatcher().began(2, at, director().activeScene());
    }
    [[nodiscard]] bool has(std::string_view name) const { return director().activeScene()->findByName(name); }
};

TEST_F(AlbumViewTest, TheMainMenusAlbumButtonOpensTheAlbumAndItsBackButtonReturns) {
    auto& menu = open<HelloWorld>();
    const float scale = menu.albumButton->scaleX();
    twoTouchesOn(*menu.albumButton);
    frames(1);
    EXPECT_EQ(count("scene AlbumView fade 1"), 1) << "the button acts once";
    EXPECT_EQ(count("audio playSound Button.mp3"), 1);
    EXPECT_THAT(eventsStartingWith("ad "), IsEmpty());
    EXPECT_LT(menu.albumButton->scaleX(), scale) << "the press pulse";
    wait(1.1);
    ASSERT_EQ(screenName(), "AlbumView");

    MUSIC = 0;
    clearEvents();
    twoTouchesOn(*screen<AlbumView>().backButton);
    frames(1);
    EXPECT_THAT(events, ElementsAre("scene HelloWorld fade 1")) << "no click with sound off";
    wait(1.1);
    EXPECT_EQ(screenName(), "HelloWorld");
}

TEST_F(AlbumViewTest, TheAlbumButtonCoversNoButtonOfTheMainMenu) {
    for (Size size : {Size{768, 1024}, Size{1080, 1920}, Size{600, 800}}) {
        SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
        auto& menu = open<HelloWorld>(size);
        const Rect album = menu.albumButton->worldBoundingBox();
        EXPECT_TRUE(album.minX() >= 0 && album.minY() >= 0 && album.maxX() <= size.width &&
                    album.maxY() <= size.height);
        for (const Sprite* button : {menu.playButton, menu.soundButton, menu.moreButton}) {
            EXPECT_FALSE(button->worldBoundingBox().intersects(album)) << button->name();
        }
        director().reset();
    }
}

struct EmptyCase {
    const char* what;
    std::vector<std::string> files;  // in the folder, none of them a picture the game can show
    bool folder = true;
    std::size_t broken = 0;  // of them named as the game names its pictures
};

class EmptyAlbum : public AlbumViewTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyAlbum, SaysSoWithAPicture) {
    for (const std::string& f : GetParam().files) std::ofstream(pictures / f) << "x";
    fs::create_directories(pictures / "makeover-20000101-000001-1.png");  // a folder, not a picture
    if (!GetParam().folder) fs::remove_all(pictures);
    auto& album = openAlbum();
    ASSERT_NE(album.emptyPicture, nullptr);
    EXPECT_FALSE(album.emptyPicture->texture().empty());
    EXPECT_TRUE(album.emptyPicture->worldBoundingBox().intersects({{}, {768, 1024}}));
    ASSERT_NE(album.emptyText, nullptr);
    EXPECT_EQ(album.emptyText->string(), "No pictures yet");
    EXPECT_FALSE(has("pictureList"));
    EXPECT_EQ(logs.size(), GetParam().broken) << "what is not the game's is not even read";
}

INSTANTIATE_TEST_SUITE_P(
    Folders, EmptyAlbum,
    ::testing::Values(EmptyCase{"Empty", {}}, EmptyCase{"Missing", {}, false},
                      EmptyCase{"OnlyOtherFiles",
                                {"holiday.png", "makeover-2000.png", "makeover-20000101-000001-0.png",
                                 "makeover-20000101-000001-1.jpg", "Makeover-20000101-000001-1.png"}},
                      EmptyCase{"OnlyBrokenPictures", {"makeover-20000101-000002-1.png"}, true, 1}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(AlbumViewTest, ListsExactlyThePicturesTheCameraKeptNewestFirstAndSkipsABrokenOne) {
    launch();
    director().setPicturesFolder(pictures);
    director().replaceScene(Photo_View::createScene());
    frames(1);
    std::vector<std::string> taken;
    for (int i = 0; i < 4; ++i) {
        tapNode("backdropButton");
        tapNode("cameraButton");
        if (i != 1) wait(1.2);  // two in the same second
    }
    for (const auto& e : eventsStartingWith("photo ")) taken.push_back(fs::path(e.substr(6)).filename().string());
    ASSERT_EQ(taken.size(), 4u);
    // A broken file that looks like the newest picture, and a good picture with another name.
    std::ofstream(pictures / "makeover-20991231-235959-1.png") << "\x89PNG\r\n\x1a\n broken";
    keep("holiday.png");

    clearEvents();
    director().replaceScene(AlbumView::createScene());
    frames(1);
    untilFilledIn();
    EXPECT_THAT(shownFiles(), ElementsAre(taken[3], taken[2], taken[1], taken[0]));
    EXPECT_THAT(logs, ElementsAre(HasSubstr("'makeover-20991231-235959-1.png'")));
    EXPECT_FALSE(has("emptyPicture"));
}

TEST_F(AlbumViewTest, ManyPicturesScrollAndEveryCardCanBeBroughtOnScreen) {
    for (int i = 1; i <= 14; ++i) keep("makeover-20000101-0000" + std::to_string(10 + i) + "-1.png");
    launch({1080, 1920});
    director().setPicturesFolder(pictures);
    director().replaceScene(AlbumView::createScene());
    frames(2);
    auto& album = screen<AlbumView>();
    EXPECT_LE(album.pictureCards.size(), 2u) << "the page shows before all its pictures are read";
    untilFilledIn();
    ASSERT_EQ(album.pictureCards.size(), 14u);
    EXPECT_EQ(shownFiles().front(), "makeover-20000101-000024-1.png");
    const Rect view = album.pictureList->worldBoundingBox();
    ui::Button* last = album.pictureCards.back();
    EXPECT_FALSE(last->hitTest(last->worldBoundingBox().center())) << "below the list at first";

    const std::string name = last->name();
    for (int i = 0; i < 3 && !last->hitTest(last->worldBoundingBox().center()); ++i) {
        play("drag 384 150 384 850 30\nwait 1");
    }
    ASSERT_TRUE(last->hitTest(last->worldBoundingBox().center()));
    EXPECT_TRUE(view.contains(last->worldBoundingBox().center()));
    tapNode(name);
    ASSERT_TRUE(has("largePicture"));
    EXPECT_EQ(node("largePicture").pictureName(), "makeover-20000101-000011-1.png") << "the oldest, last";
}

TEST_F(AlbumViewTest, ATappedCardShowsItsPictureLargeUntilTheNextTap) {
    keep("makeover-20000101-000001-1.png", 300, 400);
    keep("makeover-20000101-000002-1.png", 400, 300);
    openAlbum();
    tapNode("pictureCards[1]");
    ASSERT_TRUE(has("largePicture"));
    const Node& large = node("largePicture");
    EXPECT_EQ(large.pictureName(), "makeover-20000101-000001-1.png");
    const Rect box = large.worldBoundingBox();
    EXPECT_NEAR(box.size.height, 0.8f * 1024, 1) << "as large as fits, keeping its shape";
    EXPECT_NEAR(box.size.width, 0.8f * 1024 * 3 / 4, 1);
    EXPECT_EQ(count("audio playSound Button.mp3"), 1);

    // A tap anywhere, even on the back button or another card, only puts it away.
    tapNode("backButton");
    frames(1);
    EXPECT_FALSE(has("largeView"));
    EXPECT_EQ(screenName(), "AlbumView");
    EXPECT_EQ(count("scene "), 0);

    // A drag that starts on a card scrolls the list and opens nothing.
    play("drag 384 700 384 600 10");
    frames(1);
    EXPECT_FALSE(has("largeView"));
    tapNode("pictureCards[0]");
    EXPECT_EQ(node("largePicture").pictureName(), "makeover-20000101-000002-1.png");
}

}  // namespace
