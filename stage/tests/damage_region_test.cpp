/*
 * Pins down the arithmetic of DamageRegion: area without double counting, clipping, snapping to
 * tiles and moving. Rectangles are given as left, top, right, bottom, with right and bottom
 * outside, so {0, 0, 10, 10} has an area of 100.
 */
#include <gtest/gtest.h>

#include "stage/render/damage_region.h"

namespace stage {
namespace {

// Relies on area() counting overlaps once; otherwise overlapping pieces could make up for a gap. r
// must not be empty or inside out.
bool covers(const DamageRegion& region, const PixelRect& r) {
    // Every pixel of r is inside: the region's part of r has r's area.
    DamageRegion part;
    for (const PixelRect& piece : region.rects()) part.add(piece.intersect(r));
    return part.area() == std::int64_t{r.width()} * r.height();
}

TEST(DamageRegionTest, OverlapsAreCountedOnceAndEmptyRectsAddNothing) {
    DamageRegion region;
    EXPECT_TRUE(region.empty());
    region.add({0, 0, 10, 10});
    region.add({5, 5, 15, 15});
    region.add({20, 20, 20, 30});  // no width
    region.add({30, 30, 25, 35});  // inside out
    EXPECT_EQ(region.area(), 100 + 100 - 25);
    EXPECT_EQ(region.extents(), (PixelRect{0, 0, 15, 15}));
    EXPECT_TRUE(region.intersects({14, 14, 20, 20}));
    // The rectangle lies partly within the extents, so a test against the extents alone would
    // wrongly report a hit.
    EXPECT_FALSE(region.intersects({11, 0, 20, 4})) << "beside the first square, above the second";
    EXPECT_FALSE(region.intersects({0, 0, 0, 0}));
}

TEST(DamageRegionTest, ClippingKeepsOnlyWhatIsInsideTheBounds) {
    DamageRegion region;
    region.add({-20, -20, 10, 10});
    region.add({90, 90, 200, 200});
    region.clipTo({0, 0, 100, 100});
    EXPECT_EQ(region.area(), 100 + 100);
    region.clipTo({});
    EXPECT_TRUE(region.empty());
}

TEST(DamageRegionTest, TilesMergeManySmallRectsAndStillCoverThem) {
    DamageRegion region;
    std::vector<PixelRect> dots;
    // Each dot is 3 × 3 and starts below 120 and 90, so all fit in the four 64-pixel tiles of a
    // 128 × 128 square.
    for (int i = 0; i < 40; ++i) dots.push_back({i * 7 % 120, i * 13 % 90, i * 7 % 120 + 3, i * 13 % 90 + 3});
    for (const PixelRect& d : dots) region.add(d);
    ASSERT_GT(region.rectCount(), 32u);
    region.snapToTiles(64);
    EXPECT_LE(region.rectCount(), 4u);
    for (const PixelRect& d : dots) EXPECT_TRUE(covers(region, d));
    EXPECT_EQ(region.extents(), (PixelRect{0, 0, 128, 128}));

    DamageRegion negative;
    // Edges must round outwards below zero too: -5 goes down to -64 and -70 to -128, where
    // division towards zero would give 0 and -64.
    negative.add({-5, -70, -1, -66});
    negative.snapToTiles(64);
    EXPECT_EQ(negative.extents(), (PixelRect{-64, -128, 0, -64}));
}

TEST(DamageRegionTest, AMovedRegionLeavesAnEmptyOneThatStillWorks) {
    DamageRegion region;
    region.add({0, 0, 4, 4});
    DamageRegion taken = std::move(region);
    EXPECT_EQ(taken.area(), 16);
    EXPECT_TRUE(region.empty());  // NOLINT(bugprone-use-after-move): a moved region is empty by contract
    region.add({1, 1, 2, 2});     // NOLINT(clang-analyzer-cplusplus.Move): and takes new boxes
    EXPECT_EQ(region.area(), 1);
}

}  // namespace
}  // namespace stage
