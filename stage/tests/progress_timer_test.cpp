#include <gtest/gtest.h>

#include "pixels.h"
#include "stage/render/png.h"
#include "stage/scene/progress_timer.h"
#include "test_support.h"

namespace stage {
namespace {

using namespace stage::testing;

// A 20 × 10 red bar at the centre of a 40 × 20 frame (x 10 … 30).
using Progress = StageTest;

TEST_F(Progress, ABarAtHalfCoversTheLeftHalfOfItsPicture) {
    TempFolder folder;
    writePng(*solid(20, 10, Red), folder.path() / "bar.png");
    director().files().setRoot(folder.path());
    director().setFrameSize({40, 20});
    ProgressTimer* bar = scene().addChild(ProgressTimer::create("bar.png"));
    bar->setPosition(20, 10);
    bar->setMidpoint({0, 0});
    bar->setBarChangeRate({1, 0});

    const struct {
        float percent;
        int firstBlackX;  // the bar covers x 10 … firstBlackX
    } cases[] = {{0, 10}, {50, 20}, {100, 30}};
    for (const auto& c : cases) {
        bar->setPercentage(c.percent);
        const Texture frame = drawFrame();
        for (int x = 0; x < 40; ++x) {
            const bool covered = x >= 10 && x < c.firstBlackX;
            for (int y : {1, 5, 9, 14, 18}) {
                const bool inBar = covered && y < 15 && y >= 5;
                ASSERT_TRUE(near(at(frame, x, y), inBar ? Red : Color4B::Black, 0))
                    << c.percent << "% at " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace stage
