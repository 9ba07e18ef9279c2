/*
 * Drives the director through its public calls and judges the results by pixels, returned strings,
 * calendar fields and recorded lines. The drawing test builds a scene from small squares, takes a
 * snapshot, then draws an ordinary frame to see that the scene is as it was. The PNG test works in
 * a temporary folder and reads its file back through the locator and decoder. The last two set
 * something on the director and call reset() to see it dropped.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <variant>
#include <vector>

#include "pixels.h"
#include "stage/base/file_locator.h"
#include "stage/render/png.h"
#include "stage/scene/sprite.h"
#include "test_support.h"

// What the engine gives a game that keeps pictures for the player: the stage drawn
// without chosen nodes, a PNG that never replaces another, and the host's calendar.
namespace stage {
namespace {

using namespace testing;
using Pictures = StageTest;

Sprite* addSquare(Node& parent, Color4B colour, Vec2 at, int z = 0) {
    Sprite* s = parent.addChild(Sprite::create(solid(20, 20, colour), "square"), z);
    s->setPosition(at);
    return s;
}

TEST_F(Pictures, ASnapshotLeavesOutTheChosenNodesWithTheirChildrenAndPutsThemBack) {
    addSquare(scene(), Red, {100, 100});
    Sprite* button = addSquare(scene(), Green, {100, 100}, 1);
    // A child's position counts from its parent's lower left corner. The 20 × 20 button centred on
    // (100, 100) has that corner at (90, 90), so (40, 10) lands on (130, 100).
    addSquare(*button, Blue, {40, 10});  // a child, drawn at (130, 100)
    Sprite* hidden = addSquare(scene(), White, {300, 300});
    hidden->setVisible(false);

    // The hidden node is listed too, so that putting nodes back by simply showing them all would
    // fail below.
    Node* const leftOut[] = {button, hidden};
    const Texture picture = director().snapshot(leftOut);
    ASSERT_EQ(picture.width(), 768);
    ASSERT_EQ(picture.height(), 1024);
    EXPECT_TRUE(near(at(picture, 100, 100), Red, 0)) << "the button over it is left out";
    EXPECT_TRUE(near(at(picture, 130, 100), {0, 0, 0, 255}, 0)) << "and so is its child";
    EXPECT_TRUE(near(at(picture, 300, 300), {0, 0, 0, 255}, 0));

    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(hidden->isVisible()) << "a node hidden before stays hidden";
    const Texture frame = drawFrame();
    EXPECT_TRUE(near(at(frame, 100, 100), Green, 0));
    EXPECT_TRUE(near(at(frame, 130, 100), Blue, 0));
}

TEST_F(Pictures, ANewPngNeverReplacesAFileAndReadsBackAsWritten) {
    TempFolder folder;
    const auto file = folder.path() / "kept.png";
    // Half-transparent red, premultiplied. PNG stores colour not multiplied by alpha, so the round
    // trip divides and multiplies again; the check below therefore allows a difference of 1.
    auto picture = solid(3, 2, {128, 0, 0, 128});
    EXPECT_EQ(writeNewPng(*picture, file), "");
    auto bytes = std::get<FileBytes>(FileLocator(folder.path()).read("kept.png", 1 << 20));
    auto decoded = decodePngBytes(bytes.data(), bytes.size());
    ASSERT_TRUE(std::holds_alternative<Texture>(decoded)) << std::get<std::string>(decoded);
    EXPECT_TRUE(near(std::get<Texture>(decoded).pixelAt(2, 1), {128, 0, 0, 128}, 1));

    const auto before = std::filesystem::file_size(file);
    // A picture of another size, so that an overwrite would show in the file's length as well as
    // in the returned text.
    EXPECT_EQ(writeNewPng(*solid(50, 50, Green), file), "File exists");
    EXPECT_EQ(std::filesystem::file_size(file), before);

    EXPECT_NE(writeNewPng(*picture, folder.path() / "no such folder" / "x.png"), "");
    EXPECT_TRUE(logLines.empty()) << "the caller says what went wrong, once";
}

TEST_F(Pictures, TheCalendarRunsWithTheFrameClockUnlessTheHostGivesOne) {
    // 3660 frames at 60 a second are 61 seconds, hence minute 1, second 1 below. tm_year counts
    // from 1900 and tm_mon from 0, so the clock starts on the first day of 2000.
    frames(60 * 61);
    std::tm now = director().calendarTime();
    EXPECT_EQ(now.tm_year, 100);
    EXPECT_EQ(now.tm_mon, 0);
    EXPECT_EQ(now.tm_mday, 1);
    EXPECT_EQ(now.tm_min, 1);
    EXPECT_EQ(now.tm_sec, 1);

    director().setCalendar([] {
        std::tm t{};
        t.tm_year = 126;
        return t;
    });
    EXPECT_EQ(director().calendarTime().tm_year, 126);
    director().setPicturesFolder("/somewhere");
    director().reset();
    EXPECT_EQ(director().calendarTime().tm_year, 100);
    EXPECT_TRUE(director().picturesFolder().empty());
}

TEST_F(Pictures, AKeptOrDeletedPictureIsAnEventLineAndTheHostHearsOfIt) {
    std::vector<std::string> lines, heard;
    // The sink writes to a local vector by reference, so the previous one is kept and put back
    // before the test ends.
    LineSink previous = setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    director().setPictureListener([&](const std::filesystem::path& file, bool kept) {
        heard.push_back((kept ? "kept " : "deleted ") + file.string());
    });
    director().pictureKept("/pictures/a.png");
    director().pictureRemoved("/pictures/a.png");
    // Drops the listener but not the trace sink: b.png still gives a line, yet is not heard.
    director().reset();
    director().pictureKept("/pictures/b.png");
    setTraceSink(std::move(previous));
    EXPECT_EQ(lines, (std::vector<std::string>{"photo /pictures/a.png", "photo-removed /pictures/a.png",
                                               "photo /pictures/b.png"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"kept /pictures/a.png", "deleted /pictures/a.png"}))
        << "a reset forgets the host's listener";
}

}  // namespace
}  // namespace stage
