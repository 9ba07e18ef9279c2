#include <gtest/gtest.h>

#include "pixels.h"
#include "stage/render/png.h"
#include "stage/scene/progress_timer.h"
#include "test_support.h"

namespace stage {
namespace {

using namespace stage::testing;

// A 20 × 10 bar, red on its left half and blue on its right, at the centre of a
// 40 × 20 frame (x 10 … 30): the colour tells which part of the picture is shown.
using Progress = StageTest;

TEST_F(Progress, ABarAtHalfCoversTheHalfOfItsPictureOnTheMidpointsSide) {
    TempFolder folder;
    auto picture = solid(20, 10, Red);
    for (int row = 0; row < 10; ++row) std::fill_n(picture->pixels() + row * 20 + 10, 10, argb(Blue));
    writePng(*picture, folder.path() / "bar.png");
    director().files().setRoot(folder.path());
    director().setFrameSize({40, 20});
    ProgressTimer* bar = scene().addChild(ProgressTimer::create("bar.png"));
    bar->setPosition(20, 10);
    bar->setBarChangeRate({1, 0});

    const struct {
        Vec2 midpoint;
        float percent;
        int coveredFrom, coveredTo;  // the bar shows x coveredFrom … coveredTo
    } cases[] = {{{0, 0}, 0, 10, 10}, {{0, 0}, 50, 10, 20}, {{0, 0}, 100, 10, 30}, {{1, 0}, 50, 20, 30}};
    for (const auto& c : cases) {
        bar->setMidpoint(c.midpoint);
        bar->setPercentage(c.percent);
        const Texture frame = drawFrame();
        for (int x = 0; x < 40; ++x) {
            const bool covered = x >= c.coveredFrom && x < c.coveredTo;
            for (int y : {1, 5, 9, 14, 18}) {
                const bool inBar = covered && y < 15 && y >= 5;
                const Color4B expected = !inBar ? Color4B::Black : x < 20 ? Red : Blue;
                ASSERT_TRUE(near(at(frame, x, y), expected, 0))
                    << c.percent << "% from " << c.midpoint.x << " at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace stage
