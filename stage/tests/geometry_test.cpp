/*
 * Checks the edge cases of rectangle tests, where touching and empty rects matter, and that an
 * affine transform can be undone.
 */
#include <gtest/gtest.h>

#include "stage/base/affine.h"
#include "stage/base/geometry.h"

namespace stage {
namespace {

TEST(Rect, ContainsIsInclusiveOfEdgesAndEmptyContainsNothing) {
    // Origin and size, not two corners: the far corner is 40, 60.
    const Rect r{{10, 20}, {30, 40}};
    EXPECT_TRUE(r.contains({10, 20}));
    EXPECT_TRUE(r.contains({40, 60}));
    EXPECT_FALSE(r.contains({40.01f, 30}));
    EXPECT_FALSE(r.contains({9.99f, 30}));

    // Without area it does not contain even its own origin.
    const Rect point{{15, 25}, {0, 0}};
    EXPECT_FALSE(point.contains({15, 25}));
}

TEST(Rect, IntersectsTouchingEdgesAndEmptyRects) {
    const Rect r{{0, 0}, {10, 10}};
    EXPECT_TRUE(r.intersects(Rect{{10, 10}, {5, 5}}));  // corners touch
    EXPECT_FALSE(r.intersects(Rect{{10.5f, 0}, {5, 5}}));
    EXPECT_TRUE(r.intersects(Rect{{5, 5}, {0, 0}}));  // an empty rect inside still meets it
    EXPECT_FALSE(r.intersects(Rect{{20, 20}, {0, 0}}));
}

TEST(Affine, InverseUndoesTheTransform) {
    const Affine m{0.5f, 1, -2, 3, 7, -4};
    const Vec2 p{3, 5};
    // Rounding in float arithmetic leaves a small difference, hence the tolerance below.
    const Vec2 back = m.inverse().apply(m.apply(p));
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
}

}  // namespace
}  // namespace stage
