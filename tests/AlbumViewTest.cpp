#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "album/AlbumView.h"
#include "kit/GameState.h"
#include "photo/Photo_View.h"
#include "shell/HelloWorld.h"
#include "stage/director/director.h"
#include "stage/render/png.h"

using namespace stage;
namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::ElementsAre;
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
    void keep(const std::string& name, int w = 30, int h = 40, std::uint32_t colour = 0xff3366ccu) {
        Texture t(w, h);
        std::fill_n(t.pixels(), static_cast<std::size_t>(w) * static_cast<std::size_t>(h), colour);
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
    // The cards in view fill in a picture a frame.
    void untilFilledIn() {
        for (int i = 0; i < 600 && layer()->isScheduled("readNextCard"); ++i) frames(1);
        EXPECT_FALSE(layer()->isScheduled("readNextCard"));
    }
    // The file each card shows, first card first ("" for a card that shows none now).
    [[nodiscard]] std::vector<std::string> shownFiles() {
        std::vector<std::string> files;
        for (ui::Button* card : screen<AlbumView>().pictureCards) {
            EXPECT_LE(card->children().size(), 1u);
            files.push_back(card->children().empty() ? "" : card->children().front()->pictureName());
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
    EXPECT_LE(std::ranges::count_if(shownFiles(), [](const std::string& f) { return !f.empty(); }), 2)
        << "the page shows before all its pictures are read";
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

// The large view costs little to show: its shade was decoded before the tap, and the
// picture read at the view's size is drawn at that size, a copy rather than sampled again.
struct FitCase {
    const char* what;
    Size screen;
    int width, height;  // of the picture kept
};

class LargeFit : public AlbumViewTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(LargeFit, DecodesNothingInTheTapAndDrawsThePictureReadAtItsOwnSize) {
    const FitCase& c = GetParam();
    keep("makeover-20000101-000001-1.png", c.width, c.height);
    openAlbum(c.screen);
    const auto decoded = director().textureCache().decodedCount();
    tapNode("pictureCards[0]");
    EXPECT_EQ(director().textureCache().decodedCount(), decoded);
    for (int i = 0; i < 100 && layer()->isScheduled("readNextCard"); ++i) frames(1);
    const Node& large = node("largePicture");
    EXPECT_EQ(large.scaleX(), 1);
    EXPECT_EQ(large.scaleY(), 1);
    // As large as fits, on one side to the pixel.
    const Rect box = large.worldBoundingBox();
    const float wide = 0.92f * c.screen.width, high = 0.8f * c.screen.height;
    EXPECT_LE(box.size.width, wide);
    EXPECT_LE(box.size.height, high);
    EXPECT_TRUE(wide - box.size.width < 1 || high - box.size.height < 1) << box.size.width << " x " << box.size.height;
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeFit,
                         ::testing::Values(FitCase{"TheScreensOwn", {768, 1024}, 768, 1024},
                                           FitCase{"TakenAtTwiceTheDensity", {768, 1024}, 1536, 2048},
                                           FitCase{"Wide", {1024, 768}, 1024, 768},
                                           FitCase{"APhonesOnATablet", {768, 1024}, 1170, 2532}),
                         [](const auto& info) { return std::string(info.param.what); });

// --- a grown-up deletes a picture --------------------------------------------------------

class DeletingAPicture : public AlbumViewTest {
protected:
    // Design-grid numbers of a card's centre.
    [[nodiscard]] std::string at(std::string_view card) const {
        const Vec2 p = toDesign(node(card).worldBoundingBox().center());
        return std::to_string(p.x) + " " + std::to_string(p.y);
    }
    void hold(std::string_view card, double seconds) {
        const std::string p = at(card);
        play("down " + p);
        wait(seconds);
        play("up " + p);
    }
};

TEST_F(DeletingAPicture, ALongPressShowsABinAndATapOnItDeletesThePictureForGood) {
    for (int i = 1; i <= 4; ++i) keep("makeover-20000101-00000" + std::to_string(i) + "-1.png");
    openAlbum();
    // What a child does by chance shows no bin: a tap, a slow tap, a drag held long.
    tapNode("pictureCards[1]");
    tapNode("largeShade");
    frames(1);
    hold("pictureCards[1]", 0.6);
    EXPECT_FALSE(has("binButton"));
    EXPECT_TRUE(has("largeView")) << "a slow tap is a tap";
    tapNode("largeShade");
    frames(1);
    play("down " + at("pictureCards[1]") + "\nmove 260 600\nmove 260 560\nwait 1.2\nup 260 560\nwait 1");
    EXPECT_FALSE(has("binButton"));

    // Held still, the bin shows; letting go opens nothing, and a touch elsewhere puts it away.
    hold("pictureCards[1]", 1.1);
    ASSERT_TRUE(has("binButton"));
    EXPECT_FALSE(has("largeView"));
    tap(384, 955);
    EXPECT_FALSE(has("binButton"));
    hold("pictureCards[2]", 1.1);
    tapNode("pictureCards[0]");
    EXPECT_FALSE(has("binButton"));
    EXPECT_FALSE(has("largeView")) << "the tap that puts the bin away opens nothing";
    EXPECT_EQ(screen<AlbumView>().pictureCards.size(), 4u);

    clearEvents();
    hold("pictureCards[1]", 1.1);
    tapNode("binButton");
    frames(1);
    const fs::path gone = pictures / "makeover-20000101-000003-1.png";
    EXPECT_FALSE(fs::exists(gone));
    EXPECT_THAT(events, Contains("photo-removed " + gone.string())) << "the browser's storage hears of it";
    untilFilledIn();
    EXPECT_THAT(shownFiles(), ElementsAre("makeover-20000101-000004-1.png", "makeover-20000101-000002-1.png",
                                          "makeover-20000101-000001-1.png"));
    EXPECT_EQ(node("pictureCards[2]").pictureName(), "album_frame.png");
    EXPECT_FALSE(has("binButton"));
    EXPECT_THAT(logs, IsEmpty());

    // Deleted in the meantime by someone else: one line, and the card stays until next time.
    hold("pictureCards[0]", 1.1);
    fs::remove(pictures / "makeover-20000101-000004-1.png");
    tapNode("binButton");
    frames(1);
    EXPECT_THAT(logs, ElementsAre(StartsWith("album: cannot delete ")));
    EXPECT_FALSE(has("binButton"));
}

// A kept picture is shown whatever the screen it was taken on, however tall.
TEST_F(AlbumViewTest, APictureKeptOnAScreenTallerThanAnyResourceIsShown) {
    launch({1200, 4200});
    director().setPicturesFolder(pictures);
    director().replaceScene(Photo_View::createScene());
    frames(1);
    tapNode("cameraButton");
    wait(0.1);
    ASSERT_EQ(eventsStartingWith("photo ").size(), 1u);
    const std::string kept = fs::path(eventsStartingWith("photo ")[0].substr(6)).filename().string();
    logs.clear();
    director().replaceScene(AlbumView::createScene());
    frames(1);
    untilFilledIn();
    EXPECT_THAT(shownFiles(), ElementsAre(kept));
    tapNode("pictureCards[0]");
    ASSERT_TRUE(has("largePicture"));
    const Rect box = node("largePicture").worldBoundingBox();
    EXPECT_NEAR(box.size.height, 0.8f * 4200, 2) << "as large as fits";
    const auto& large = nodeAs<Sprite>("largePicture");
    EXPECT_LE(large.texture().height(), 4200) << "read at the size it is shown";
    EXPECT_THAT(logs, IsEmpty());
}

// --- an album of many pictures ---------------------------------------------------------

// Picture k of a large album: taken in second k, in a colour of its own.
std::string takenIn(int k) { return "makeover-20000101-" + std::to_string(1000000 + k).substr(1) + "-1.png"; }
std::uint32_t colourOf(int k) {
    const auto c = static_cast<std::uint32_t>(k);
    return 0xff000000u | (c * 53 % 256) << 16 | (c * 97 % 256) << 8 | (c * 29 % 256);
}

class LargeAlbum : public AlbumViewTest {
protected:
    // Keeps pictures 0 … count - 1; those in `broken` are files that only look like pictures.
    void keepMany(int count, const std::set<int>& broken = {}) {
        for (int k = 0; k < count; ++k) {
            if (broken.contains(k)) {
                std::ofstream(pictures / takenIn(k)) << "\x89PNG\r\n\x1a\n broken";
            } else {
                keep(takenIn(k), 30, 40, colourOf(k));
            }
        }
    }
    [[nodiscard]] static bool inView(const ui::Button& card) { return card.hitTest(card.worldBoundingBox().center()); }
    // Drags the list a few rows at a time to its end and back to its top, calling `atEachStop`
    // once the cards in view have filled in.
    void toTheEndAndBack(const std::function<void()>& atEachStop) {
        atEachStop();
        for (const bool down : {true, false}) {
            const auto& cards = screen<AlbumView>().pictureCards;
            for (int i = 0; i < 30 && !inView(*(down ? cards.back() : cards.front())); ++i) {
                play(down ? "drag 384 150 384 850 30\nwait 1" : "drag 384 850 384 150 30\nwait 1");
                untilFilledIn();
                atEachStop();
            }
            ASSERT_TRUE(inView(*(down ? cards.back() : cards.front())));
        }
    }
    // Each card in view shows a picture, and every card that shows one shows its own:
    // card i picture newestFirst[i], by name and on screen.
    void expectOwnPictures(const std::vector<int>& newestFirst) {
        const auto& album = screen<AlbumView>();
        ASSERT_EQ(album.pictureCards.size(), newestFirst.size());
        const Texture shown = frame();
        const Rect window = album.pictureList->worldBoundingBox();
        for (std::size_t i = 0; i < newestFirst.size(); ++i) {
            const ui::Button& card = *album.pictureCards[i];
            if (inView(card)) {
                EXPECT_EQ(card.children().size(), 1u) << card.name() << " in view shows no picture";
            }
            if (card.children().empty()) continue;
            const Node& picture = *card.children().front();
            const int k = newestFirst[i];
            EXPECT_EQ(picture.pictureName(), takenIn(k)) << card.name();
            if (const Vec2 at = picture.worldBoundingBox().center(); window.contains(at)) {
                const Color4B c = pixel(shown, toDesign(at));
                const std::uint32_t word = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
                EXPECT_EQ(word, colourOf(k) & 0xffffffu) << card.name() << " on screen";
            }
        }
    }
    [[nodiscard]] int cardsWithPictures() const {
        const auto& cards = const_cast<LargeAlbum*>(this)->screen<AlbumView>().pictureCards;
        return static_cast<int>(
            std::ranges::count_if(cards, [](const ui::Button* c) { return !c->children().empty(); }));
    }
};

TEST_F(LargeAlbum, EachCardShowsItsOwnPictureAllTheWayDownAndBackAndOnlyAFewRowsAreHeld) {
    constexpr int Count = 90;
    keepMany(Count);
    std::vector<int> newestFirst;
    for (int k = Count - 1; k >= 0; --k) newestFirst.push_back(k);
    openAlbum();
    const std::size_t gamePictures = director().textureCache().size();
    int most = 0;
    std::set<std::string> seen;
    toTheEndAndBack([&] {
        expectOwnPictures(newestFirst);
        most = std::max(most, cardsWithPictures());
        for (const ui::Button* card : screen<AlbumView>().pictureCards) {
            if (inView(*card)) seen.insert(card->name());
        }
    });
    EXPECT_EQ(seen.size(), std::size_t{Count}) << "every card came into view";
    // The window shows parts of four rows at most; a row beyond each edge is read ahead and
    // two are kept, so that scrolling back a little reads nothing again.
    EXPECT_LE(most, 8 * 3) << "a few rows of thumbnails, however many pictures";
    EXPECT_EQ(director().textureCache().size(), gamePictures) << "the pictures read are not the game's";
    EXPECT_THAT(logs, IsEmpty());
}

// Pictures are read a frame ahead of the finger: the rows just past the window are ready.
TEST_F(LargeAlbum, AQuickDragBringsNoEmptyCardIntoView) {
    keepMany(60);
    openAlbum();
    const auto& cards = screen<AlbumView>().pictureCards;
    play("down 384 100");
    for (int y = 200; y <= 800; y += 100) {  // a row in three frames
        play("move 384 " + std::to_string(y));
        for (const ui::Button* card : cards) {
            if (inView(*card)) {
                EXPECT_EQ(card->children().size(), 1u) << card->name() << " at y " << y;
            }
        }
    }
    play("up 384 800");
}

// Hundreds of files that cannot be read (empty ones, say) go in a few frames, each named once.
TEST_F(LargeAlbum, UnreadableFilesByTheHundredGoInAFewFrames) {
    constexpr int Empty = 700;
    for (int k = 0; k < Empty; ++k) std::ofstream(pictures / takenIn(100 + k));
    keepMany(3);
    launch();
    director().setPicturesFolder(pictures);
    logs.clear();
    director().replaceScene(AlbumView::createScene());
    int framesTaken = 0;
    for (; framesTaken < 100; ++framesTaken) {
        frames(1);
        if (framesTaken > 0 && !layer()->isScheduled("readNextCard")) break;
    }
    EXPECT_LE(framesTaken, 8) << "a few hundred a frame, the grid laid out once for them";
    expectOwnPictures({2, 1, 0});
    EXPECT_EQ(logs.size(), std::size_t{Empty});
    for (const std::string& line : logs) EXPECT_THAT(line, StartsWith("album: cannot show "));
}

TEST_F(LargeAlbum, BrokenFilesAmongManyLoseTheirCardsWhenTheyComeNearAndAreNamedOnce) {
    checkDamage = true;
    constexpr int Count = 40;
    // The second card, one far down the list and the last.
    const std::set<int> broken = {Count - 2, 17, 0};
    keepMany(Count, broken);
    std::vector<int> newestFirst;
    for (int k = Count - 1; k >= 0; --k) {
        if (!broken.contains(k)) newestFirst.push_back(k);
    }
    auto& album = openAlbum();
    EXPECT_THAT(logs, ElementsAre(HasSubstr("'" + takenIn(Count - 2) + "'"))) << "found as the album opens";
    EXPECT_EQ(album.pictureCards[1]->children().front()->pictureName(), takenIn(Count - 3)) << "the next moved up";
    toTheEndAndBack([] {});
    EXPECT_THAT(logs, ElementsAre(HasSubstr("'" + takenIn(Count - 2) + "'"), HasSubstr("'" + takenIn(17) + "'"),
                                  HasSubstr("'" + takenIn(0) + "'")));
    // The grid closed up behind them: the cards are named and placed by their new places.
    for (std::size_t i = 0; i < album.pictureCards.size(); ++i) {
        EXPECT_EQ(album.pictureCards[i]->name(), "pictureCards[" + std::to_string(i) + "]");
        if (i % 3 != 0) {
            EXPECT_FLOAT_EQ(album.pictureCards[i]->position().y, album.pictureCards[i - 1]->position().y);
            EXPECT_GT(album.pictureCards[i]->position().x, album.pictureCards[i - 1]->position().x);
        }
    }
    toTheEndAndBack([&] { expectOwnPictures(newestFirst); });
    EXPECT_EQ(logs.size(), 3u) << "each broken file named once";
}

// --- pictures are read off the frame ----------------------------------------------------

class ReadingOffTheFrame : public AlbumViewTest {
protected:
    // Four pictures, the newest first: 600 x 800, so that the card's is smaller than the large.
    const std::vector<std::string> files = {"makeover-20000101-000004-1.png", "makeover-20000101-000003-1.png",
                                            "makeover-20000101-000002-1.png", "makeover-20000101-000001-1.png"};
    void SetUp() override {
        AlbumViewTest::SetUp();
        for (const std::string& file : files) keep(file, 600, 800);
    }
    // Opens the album and runs frames until it has begun to read its cards.
    void openReading() {
        launch();
        director().setPicturesFolder(pictures);
        director().replaceScene(AlbumView::createScene());
        for (int i = 0; i < 5 && !reading(); ++i) frames(1);
        ASSERT_TRUE(reading());
    }
    [[nodiscard]] static bool reading() { return director().backgroundWork().running("album pictures"); }

public:
    // A tap that begins and ends between two frames, so what it shows is seen before any
    // reading it begins can be done.
    void tapBetweenFrames(std::string_view name) {
        const Vec2 at = node(name).worldBoundingBox().center();
        director().touchDispatcher().began(7, at, director().activeScene());
        director().touchDispatcher().ended(7, at);
    }

protected:
    // The size of the large view's picture as read, or 0 x 0 when there is none.
    [[nodiscard]] Size largeRead() const {
        const Node* view = director().activeScene()->findByName("largeView");
        const auto* large = view ? dynamic_cast<const Sprite*>(view->findByName("largePicture")) : nullptr;
        if (!large) return {};
        return {static_cast<float>(large->texture().width()), static_cast<float>(large->texture().height())};
    }
};

TEST_F(ReadingOffTheFrame, ACardShowsItsPictureAFrameOrTwoAfterItIsAskedForARowAtATime) {
    openReading();
    clearEvents();
    EXPECT_THAT(shownFiles(), ElementsAre("", "", "", "")) << "nothing is read on the frame";
    int later = 1;
    for (frames(1); shownFiles()[0].empty() && later < 5; ++later) frames(1);
    EXPECT_LE(later, 2);
    EXPECT_THAT(shownFiles(), ElementsAre(files[0], files[1], files[2], ""));
    untilFilledIn();
    EXPECT_THAT(shownFiles(), ElementsAre(files[0], files[1], files[2], files[3]));
    EXPECT_THAT(logs, IsEmpty());

    // Leaving while a row is read: what comes in finds no album, and nothing is left running.
    director().replaceScene(AlbumView::createScene());
    for (int i = 0; i < 5 && !reading(); ++i) frames(1);
    ASSERT_TRUE(reading());
    director().replaceScene(HelloWorld::createScene());
    frames(3);
    EXPECT_EQ(screenName(), "HelloWorld");
    EXPECT_FALSE(reading());
}

// The large view shows at once, scaled up from the card, and the picture read at its own
// size replaces it a frame later, unless the view has gone meanwhile.
struct LargeCase {
    const char* what;
    bool cardRead;  // whether the card shows its picture when tapped
    std::function<void(ReadingOffTheFrame&)> meanwhile;
    enum class Then { Full, Closed, Left } then;  // after the frames that follow
};

class LargeWhileRead : public ReadingOffTheFrame, public ::testing::WithParamInterface<LargeCase> {};

TEST_P(LargeWhileRead, ShowsAtOnceAndTheFullPictureAFrameLater) {
    const LargeCase& c = GetParam();
    openReading();
    if (c.cardRead) untilFilledIn();
    clearEvents();
    tapBetweenFrames("pictureCards[1]");
    ASSERT_TRUE(has("largeView")) << "at once";
    EXPECT_EQ(count("audio playSound Button.mp3"), 1);
    if (c.cardRead) {
        EXPECT_EQ(largeRead(), (Size{180, 240})) << "the card's own picture";
        EXPECT_NEAR(node("largePicture").worldBoundingBox().size.height, 0.8f * 1024, 1) << "scaled up";
    } else {
        EXPECT_EQ(largeRead(), (Size{})) << "the shade alone while the card shows nothing";
    }
    c.meanwhile(*this);
    frames(3);
    if (c.then == LargeCase::Then::Left) {
        EXPECT_EQ(screenName(), "HelloWorld");
    } else if (c.then == LargeCase::Then::Full) {
        EXPECT_EQ(largeRead(), (Size{600, 800})) << "read at its own size";
        EXPECT_EQ(node("largePicture").pictureName(), files[1]);
        EXPECT_NEAR(node("largePicture").worldBoundingBox().size.height, 0.8f * 1024, 1) << "as large as before";
    } else {
        EXPECT_FALSE(has("largeView"));
        EXPECT_FALSE(has("largePicture")) << "the picture read comes to nothing";
    }
    if (c.then != LargeCase::Then::Left) {
        untilFilledIn();
        EXPECT_EQ(has("largeView"), c.then == LargeCase::Then::Full);
    }
    EXPECT_FALSE(reading());
    EXPECT_THAT(logs, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Album, LargeWhileRead,
    ::testing::Values(LargeCase{"nothing", true, [](ReadingOffTheFrame&) {}, LargeCase::Then::Full},
                      LargeCase{"a card not read yet", false, [](ReadingOffTheFrame&) {}, LargeCase::Then::Full},
                      LargeCase{"a tap", true, [](ReadingOffTheFrame& t) { t.tapBetweenFrames("largeShade"); },
                                LargeCase::Then::Closed},
                      LargeCase{"a tap on a card not read yet", false,
                                [](ReadingOffTheFrame& t) { t.tapBetweenFrames("largeShade"); },
                                LargeCase::Then::Closed},
                      LargeCase{"leaving the album", true,
                                [](ReadingOffTheFrame&) { director().replaceScene(HelloWorld::createScene()); },
                                LargeCase::Then::Left}),
    [](const auto& info) {
        std::string name = info.param.what;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
