#include "stage/render/row_bands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "../src/render/scaled_copies.h"
#include "pixels.h"
#include "stage/render/canvas.h"

namespace stage {
namespace {

using namespace stage::testing;

// Restores the machine's thread count after a test that sets its own.
class RowBandsTest : public ::testing::Test {
protected:
    void TearDown() override { RowBands::setThreads(before_); }

private:
    int before_ = RowBands::threads();
};

TEST_F(RowBandsTest, EveryRowIsWorkedOnOnceWhateverTheThreadsAndRows) {
    for (const int threads : {1, 2, 3, 4}) {
        RowBands::setThreads(threads);
        for (const int rows : {1, 15, 16, 17, 100, 2732}) {
            for (const std::int64_t pixels : {std::int64_t{10}, RowBands::MinSharedPixels}) {
                SCOPED_TRACE(::testing::Message()
                             << threads << " threads, " << rows << " rows, " << pixels << " pixels");
                std::vector<std::atomic<int>> visits(static_cast<std::size_t>(rows) + 10);
                RowBands::run(10, 10 + rows, pixels, [&](int y0, int y1) {
                    ASSERT_LT(y0, y1);
                    for (int y = y0; y < y1; ++y) ++visits.at(static_cast<std::size_t>(y));
                });
                for (int y = 0; y < rows + 10; ++y) ASSERT_EQ(visits[y].load(), y < 10 ? 0 : 1) << "row " << y;
            }
        }
    }
}

// Work asked for from inside a band, or from another thread while work is shared, is done
// too, and whole: the threads serve one task at a time and never wait on each other.
TEST_F(RowBandsTest, WorkAskedForMeanwhileIsDoneOnItsCallersThread) {
    RowBands::setThreads(RowBands::MaxThreads);
    constexpr int Rows = 512;
    std::atomic<int> inner{0}, outer{0}, bands{0}, beside{0};
    std::thread other;
    RowBands::run(0, Rows, RowBands::MinSharedPixels, [&](int y0, int y1) {
        if (y0 == 0) {
            other = std::thread(
                [&] { RowBands::run(0, Rows, RowBands::MinSharedPixels, [&](int a, int b) { beside += b - a; }); });
        }
        RowBands::run(0, Rows, RowBands::MinSharedPixels, [&](int a, int b) { inner += b - a; });
        outer += y1 - y0;
        ++bands;
    });
    other.join();
    EXPECT_EQ(outer.load(), Rows);
    EXPECT_EQ(inner.load(), Rows * bands.load()) << "each band's own work, whole";
    EXPECT_EQ(beside.load(), Rows);
}

// A picture whose every pixel differs from its neighbours, so a sample taken a row off shows.
std::unique_ptr<Texture> noise(int w, int h, bool opaque) {
    auto t = std::make_unique<Texture>(w, h);
    std::uint32_t seed = 7;
    for (int i = 0; i < w * h; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const std::uint32_t a = opaque ? 255 : seed >> 24;
        const auto channel = [&](int shift) { return ((seed >> shift) & 0xffu) * a / 255; };
        t->pixels()[i] = a << 24 | channel(16) << 16 | channel(8) << 8 | channel(0);
    }
    return t;
}

// Every kind of draw, the copies they are scaled into and the one-pass darkening come out
// the same to the bit whether one thread draws the frame or several draw it in bands; a
// picture drawn into itself is drawn in order.
TEST_F(RowBandsTest, AFrameDrawnInBandsEqualsOneDrawnWhole) {
    const auto backdrop = noise(300, 400, true);
    const auto sprite = noise(97, 61, false);
    const auto frameIn = [&](int threads, bool intoItself) {
        RowBands::setThreads(threads);
        ScaledCopies copies;
        auto frame = std::make_unique<Texture>(1000, 1300);
        for (int pass = 0; pass < 3; ++pass) {  // the copies are made on the second
            Canvas canvas(*frame, copies);
            canvas.drawLayered([&] {
                canvas.clear({0.1f, 0.2f, 0.3f, 1});
                canvas.drawTexture(*backdrop, {3.1f, 0, 0, 3.05f, 17, 9}, 1, BlendFunc::Premultiplied);
                canvas.drawTexture(*sprite, {4.3f, 0, 0, -2.7f, 120, 900}, 0.6f, BlendFunc::Premultiplied);
                canvas.drawTexture(*sprite, {4.6f, 1.9f, -1.9f, 4.6f, 500, 100}, 1, BlendFunc::Additive);  // turned
                canvas.drawTinted(*sprite, {6, 0, 0, 6, 300, 200}, {1, 0.5f, 0.2f, 0.8f}, BlendFunc::Premultiplied);
                canvas.pushClip({{50, 60}, {700, 500}});
                canvas.fill({0.3f, 0, 0.1f, 0.4f});
                canvas.popClip();
                if (intoItself) canvas.drawTexture(*frame, {0.5f, 0, 0, 0.5f, 400, 300}, 1, BlendFunc::Premultiplied);
            });
        }
        Texture darkened(frame->width(), frame->height());
        darken(*frame, darkened, 0.37f);
        return std::make_pair(std::move(frame), std::move(darkened));
    };
    for (const bool intoItself : {false, true}) {
        SCOPED_TRACE(intoItself ? "drawn into itself" : "from pictures");
        const auto [whole, wholeDark] = frameIn(1, intoItself);
        const auto [banded, bandedDark] = frameIn(RowBands::MaxThreads, intoItself);
        const std::size_t count = std::size_t{1000} * 1300;
        EXPECT_TRUE(std::equal(whole->pixels(), whole->pixels() + count, banded->pixels()));
        EXPECT_TRUE(std::equal(wholeDark.pixels(), wholeDark.pixels() + count, bandedDark.pixels()));
    }
}

}  // namespace
}  // namespace stage
