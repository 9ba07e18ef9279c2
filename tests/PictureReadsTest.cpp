/*
 * Reads small batches of PNG files through PictureReads, once with threads and once in slices, and
 * checks what comes back, in what order, and what is logged. The tests write their own pictures,
 * start a batch, then play frames and gather what step() hands over until busy() turns false. The
 * last test plays no frames: it calls step() itself and announces browser frames to the director,
 * so it can count the slices one large picture takes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "album/PictureReads.h"
#include "stage/director/director.h"
#include "stage/render/png.h"

using namespace stage;
namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

// The album's reads, natively on a thread and as the page reads them, a slice a frame.
class PictureReadsTest : public GameTest, public ::testing::WithParamInterface<PictureReads::Way> {
protected:
    void SetUp() override {
        GameTest::SetUp();
        fs::create_directories(pictures);
        launch();
        clearEvents();
    }
    void keep(const std::string& name, int w, int h) {
        Texture t(w, h);
        // The hash gives neighbouring pixels unlike colours. The product wraps at 32 bits and the
        // shift leaves 24, so alpha stays 0xff: pixel 1 is 0x9e3779b1 >> 8, stored as 0xff9e3779.
        for (int i = 0; i < w * h; ++i)
            t.pixels()[i] = 0xff000000u | (static_cast<std::uint32_t>(i) * 2654435761u >> 8);
        // A failed ASSERT here leaves only keep(); the test goes on with the failure recorded.
        ASSERT_EQ(writeNewPng(t, pictures / name), "");
    }
    // Frames until the reader is done, each with its step: what came, and in how many frames.
    std::vector<PictureReads::Read> readAll(PictureReads& reads, int& took) {
        std::vector<PictureReads::Read> all;
        // At least one frame is played even when the reader is idle, so a cancelled batch has its
        // chance to deliver something wrongly. The limit of 100 ends the loop if a reader never
        // finishes.
        for (took = 0; took < 100 && (reads.busy() || took == 0); ++took) {
            frames(1);
            for (PictureReads::Read& read : reads.step()) all.push_back(std::move(read));
        }
        return all;
    }
};

TEST_P(PictureReadsTest, ABatchIsReadInTurnOffTheFrameUntilEnoughAreRead) {
    std::ofstream(pictures / "a.png") << "\x89PNG\r\n\x1a\n broken";
    keep("b.png", 400, 300);
    keep("c.png", 40, 30);
    keep("d.png", 40, 30);
    PictureReads reads(FileLocator(pictures), GetParam());
    // Enough is two pictures, and failures don't count towards it: a fails, b is one, missing
    // fails, c is two, so d is left alone.
    reads.start(
        {pictures / "a.png", pictures / "b.png", pictures / "missing.png", pictures / "c.png", pictures / "d.png"},
        {100, 100}, 2);
    EXPECT_TRUE(reads.busy());
    // In slices step() does the reading itself, so a call here could take a result that readAll
    // would then miss.
    if (GetParam() == PictureReads::Way::Threads) {
        EXPECT_THAT(reads.step(), IsEmpty()) << "off the frame";
    }
    int took = 0;
    const auto all = readAll(reads, took);
    EXPECT_FALSE(reads.busy());
    ASSERT_EQ(all.size(), 4u) << "d.png is not read: two pictures were enough";
    EXPECT_EQ(all[0].picture, nullptr);
    ASSERT_NE(all[1].picture, nullptr);
    // The tighter side sets the scale: 100/400 is 0.25 and 100/300 is 0.33, so 400x300 becomes
    // 100x75.
    EXPECT_EQ(all[1].picture->width(), 100) << "fitted into the box";
    EXPECT_EQ(all[1].picture->height(), 75);
    EXPECT_EQ(all[2].picture, nullptr);
    ASSERT_NE(all[3].picture, nullptr);
    EXPECT_EQ(all[3].file, pictures / "c.png");
    EXPECT_THAT(logs, ElementsAre(HasSubstr("'a.png'"), HasSubstr("'missing.png'")));
}

// Cancelled, nothing of the batch comes; gone, what its thread reads finds no one (ASan).
TEST_P(PictureReadsTest, ACancelledBatchComesToNothingAndAReaderMayGoWhileItReads) {
    keep("b.png", 400, 300);
    PictureReads reads(FileLocator(pictures), GetParam());
    reads.start({pictures / "b.png"}, {100, 100}, 1);
    reads.cancel();
    EXPECT_FALSE(reads.busy());
    int took = 0;
    EXPECT_THAT(readAll(reads, took), IsEmpty());

    reads.start({pictures / "b.png"}, {100, 100}, 1);
    EXPECT_EQ(readAll(reads, took).size(), 1u) << "a new batch after the cancelled one";

    auto gone = std::make_unique<PictureReads>(FileLocator(pictures), GetParam());
    gone->start({pictures / "b.png"}, {100, 100}, 1);
    gone.reset();
    // Work that ends late gets three frames to report back after its reader is destroyed.
    frames(3);
    EXPECT_THAT(logs, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Album, PictureReadsTest,
                         ::testing::Values(PictureReads::Way::Threads, PictureReads::Way::Slices),
                         [](const auto& info) {
                             return info.param == PictureReads::Way::Threads ? std::string("Threads")
                                                                             : std::string("Slices");
                         });

// In the page a picture takes a slice of about what decoding ahead takes a frame, and a
// browser frame that runs several game frames to keep time gives it one slice, not several.
class PageSlices : public GameTest {};

TEST_F(PageSlices, APictureTakesNoMoreThanItsShareOfEachBrowserFrame) {
    const fs::path folder = pictures;
    fs::create_directories(folder);
    launch();
    Texture t(768, 1024);
    for (int i = 0; i < 768 * 1024; ++i)
        t.pixels()[i] = 0xff000000u | (static_cast<std::uint32_t>(i) * 2654435761u >> 8);
    ASSERT_EQ(writeNewPng(t, folder / "large.png"), "");
    // Returns the steps one picture took. With 0 no browser frame is announced; with 4 one is
    // announced before steps 1, 5, 9 and so on.
    const auto steps = [&](int gameFramesABrowserFrame) {
        PictureReads reads(FileLocator(folder), PictureReads::Way::Slices);
        reads.start({folder / "large.png"}, {180, 240}, 1);
        int n = 0;
        std::size_t came = 0;
        while (reads.busy() && n < 1000) {
            if (gameFramesABrowserFrame > 0 && n % gameFramesABrowserFrame == 0) director().beginHostFrame();
            ++n;
            const auto read = reads.step();
            if (!read.empty()) {
                EXPECT_FALSE(reads.busy()) << "nothing before the last slice";
            }
            came += read.size();
        }
        EXPECT_EQ(came, 1u);
        return n;
    };
    const std::size_t pixels = 768 * 1024;
    const int alone = steps(0);
    EXPECT_GE(alone, static_cast<int>(pixels / Director::AheadPixelsPerFrame)) << "no more than a share a frame";
    EXPECT_LE(alone, static_cast<int>(pixels / Director::AheadPixelsPerFrame) + 2) << "and about that";
    // If the picture needs 5 slices, the fifth comes with the fifth browser frame, at step 17,
    // which is not below 4 * (5 - 1) = 16.
    EXPECT_GE(steps(4), 4 * (alone - 1)) << "one slice a browser frame";
}

}  // namespace
