#include <gtest/gtest.h>

#include "../src/render/scaled_copies.h"

namespace stage {
namespace {

// Only the generation and the side vary, so two keys from here are equal exactly when both of
// these match.
ScaledCopies::Key key(std::uint64_t generation, int side) {
    return {generation, {0, 0, 8, 8}, side, side, false, false, {0, 0, side, side}};
}

// How often a copy was made while asking for `k` once.
int makes(ScaledCopies& copies, const ScaledCopies::Key& k, const Texture** copy = nullptr) {
    // A result of 0 has two meanings, a first request or a reused copy; the pointer passed out
    // through `copy` tells them apart.
    int made = 0;
    const Texture* found = copies.find(k, [&](Texture&) { ++made; }).get();
    if (copy) *copy = found;
    return made;
}

TEST(ScaledCopiesTest, ACopyIsMadeTheSecondTimeAndThenReused) {
    ScaledCopies copies;
    const Texture* copy = nullptr;
    EXPECT_EQ(makes(copies, key(1, 16), &copy), 0);
    EXPECT_EQ(copy, nullptr) << "the first time it is drawn directly";
    EXPECT_EQ(makes(copies, key(1, 16), &copy), 1);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->width(), 16);
    for (int frame = 0; frame < 10; ++frame) {
        copies.nextFrame();
        EXPECT_EQ(makes(copies, key(1, 16)), 0) << "frame " << frame;
    }
    EXPECT_EQ(makes(copies, key(2, 16)), 0) << "new content: a new key";
    EXPECT_EQ(makes(copies, key(1, 17)), 0) << "another size: a new key";
}

TEST(ScaledCopiesTest, WhatIsNotUsedForAFewFramesGoes) {
    ScaledCopies copies;
    (void)makes(copies, key(1, 16));
    (void)makes(copies, key(1, 16));
    // Four bytes a pixel: 16 × 16 × 4 = 1024.
    EXPECT_EQ(copies.bytes(), 16u * 16 * 4);
    for (std::uint64_t i = 0; i < ScaledCopies::KeepFrames; ++i) copies.nextFrame();
    EXPECT_EQ(makes(copies, key(1, 16)), 0) << "still there after the frames it is kept";
    // One frame more than the loop above, because of `<=`: the copy may outlast KeepFrames unused
    // frames but not KeepFrames + 1.
    for (std::uint64_t i = 0; i <= ScaledCopies::KeepFrames; ++i) copies.nextFrame();
    EXPECT_EQ(copies.bytes(), 0u);
    const Texture* copy = nullptr;
    EXPECT_EQ(makes(copies, key(1, 16), &copy), 0);
    EXPECT_EQ(copy, nullptr) << "gone: asked for as if for the first time";
}

// Serving a frame, a record (asked for once) still goes after a few frames; a copy stays
// for many more, so a background that cycles through its pictures finds each copy again.
TEST(ScaledCopiesTest, AFramesRecordsGoSoonItsCopiesStayForSecondsOfFrames) {
    ScaledCopies copies;
    copies.serveFrame(16, 16);
    (void)makes(copies, key(1, 16));
    (void)makes(copies, key(1, 16));
    (void)makes(copies, key(2, 16));  // a record only
    for (std::uint64_t i = 0; i <= ScaledCopies::KeepFrames; ++i) copies.nextFrame();
    EXPECT_EQ(makes(copies, key(2, 16)), 0) << "the record went: asked for as if for the first time";
    for (std::uint64_t i = ScaledCopies::KeepFrames + 1; i < ScaledCopies::KeepFrameCopies; ++i) copies.nextFrame();
    const Texture* copy = nullptr;
    EXPECT_EQ(makes(copies, key(1, 16), &copy), 0);
    EXPECT_NE(copy, nullptr) << "found again after the frames a copy is kept";
    for (std::uint64_t i = 0; i <= ScaledCopies::KeepFrameCopies; ++i) copies.nextFrame();
    EXPECT_EQ(copies.bytes(), 0u);
    EXPECT_EQ(makes(copies, key(1, 16), &copy), 0);
    EXPECT_EQ(copy, nullptr) << "gone: asked for as if for the first time";
}

// Pictures that take turns in a frame, each shown for 18 frames (a background's loop),
// keep their copies: each is made once, however often it comes back.
TEST(ScaledCopiesTest, PicturesTakingTurnsInAFrameAreCopiedOnce) {
    ScaledCopies copies;
    copies.serveFrame(16, 16);
    int made = 0;
    for (int frame = 0; frame < 4 * 18 * 3; ++frame) {
        made += makes(copies, key(1 + static_cast<std::uint64_t>(frame / 18 % 4), 16));
        copies.nextFrame();
    }
    EXPECT_EQ(made, 4);
}

TEST(ScaledCopiesTest, BeyondTheBudgetTheLeastRecentlyUsedCopiesGo) {
    // Each copy a third of the budget: the fourth pushes out the oldest.
    const int side = 32;
    // 32 × 32 × 4 = 4096 bytes a copy, 12288 in all. nextFrame() is never called here, so recency
    // has to be told apart within a single frame.
    ScaledCopies copies(3 * side * side * 4);
    for (std::uint64_t g = 1; g <= 4; ++g) {
        (void)makes(copies, key(g, side));
        (void)makes(copies, key(g, side));
        if (g == 3) (void)makes(copies, key(1, side));  // 1 used again: 2 is now the oldest
    }
    EXPECT_EQ(copies.bytes(), 3u * side * side * 4);
    EXPECT_EQ(makes(copies, key(1, side)), 0);
    EXPECT_EQ(makes(copies, key(4, side)), 0);
    const Texture* copy = nullptr;
    EXPECT_EQ(makes(copies, key(2, side), &copy), 0);
    EXPECT_EQ(copy, nullptr) << "the least recently used went";
}

// Without a budget given, the copies for a frame keep to a number of its frames, so a
// large frame's backgrounds fit as a small frame's do; a budget given is kept to.
TEST(ScaledCopiesTest, TheBudgetFollowsTheFrameServedUnlessGiven) {
    ScaledCopies following;
    following.serveFrame(64, 32);
    EXPECT_EQ(following.budget(), ScaledCopies::BudgetFrames * 64 * 32 * 4);
    for (std::uint64_t g = 1; g <= 2 * ScaledCopies::BudgetFrames + 1; ++g) {
        (void)makes(following, key(g, 32));
        (void)makes(following, key(g, 32));
    }
    EXPECT_EQ(following.bytes(), following.budget()) << "half-frame copies: two a frame, the oldest gone";
    following.serveFrame(32, 32);
    EXPECT_EQ(following.bytes(), ScaledCopies::BudgetFrames * 32 * 32 * 4) << "a smaller frame lets copies go";

    ScaledCopies given(1000);
    given.serveFrame(64, 32);
    EXPECT_EQ(given.budget(), 1000u);
}

TEST(ScaledCopiesTest, NothingLargerThanHalfTheBudgetIsCopied) {
    // Half of this budget is 16384 bytes, exactly one 64 × 64 copy. A 65 × 65 copy needs 16900 and
    // is refused however often it is asked for.
    ScaledCopies copies(2 * 64 * 64 * 4);
    const Texture* copy = nullptr;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(makes(copies, key(1, 65), &copy), 0);
    EXPECT_EQ(copy, nullptr);
    (void)makes(copies, key(1, 64));
    EXPECT_EQ(makes(copies, key(1, 64)), 1);
}

}  // namespace
}  // namespace stage
