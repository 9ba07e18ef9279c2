/*
 * Tests the cache of scaled texture copies through find(), which is given a key and a function
 * that fills a new copy. A key's first request yields null and its second makes the copy, so the
 * tests ask twice to get one. Copies then go by age, counted in nextFrame() calls, or by least
 * recent use when the byte budget is full.
 */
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
